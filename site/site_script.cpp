#include "site/site_script.h"

#include <string_view>

namespace ovalbook {

namespace {

// Sorting: a button in each column heading; the first click sorts the column up, the next
// down. A cell sorts by its data-sort-value where it has one (a day's ISO form, a "-" that is
// a nought), as a number where it reads as one, otherwise as text in the reader's language.
// Each group of rows (tbody) sorts on its own, so the groups a report made stay apart.
constexpr std::string_view kSort = R"js(  function sortKey(cell) {
    if (!cell) return "";
    var value = cell.getAttribute("data-sort-value");
    return (value !== null ? value : cell.textContent).trim();
  }
  function asNumber(text) {
    return /^[-+]?(\d+\.?\d*|\.\d+)%?$/.test(text) ? parseFloat(text) : NaN;
  }
  function compare(a, b) {
    if (a === b) return 0;
    if (a === "") return 1;
    if (b === "") return -1;
    var x = asNumber(a), y = asNumber(b);
    if (!isNaN(x) && !isNaN(y)) return x - y;
    return a.localeCompare(b, undefined, { numeric: true, sensitivity: "base" });
  }
  function sortBy(table, th, column) {
    var up = th.getAttribute("aria-sort") !== "ascending";
    table.querySelectorAll("thead th[aria-sort]").forEach(function (other) {
      other.removeAttribute("aria-sort");
    });
    th.setAttribute("aria-sort", up ? "ascending" : "descending");
    Array.prototype.forEach.call(table.tBodies, function (body) {
      var rows = Array.prototype.map.call(body.rows, function (row, at) {
        return { row: row, key: sortKey(row.cells[column]), at: at };
      });
      rows.sort(function (p, q) {
        var order = compare(p.key, q.key);
        if (order !== 0 && p.key !== "" && q.key !== "") order = up ? order : -order;
        return order || p.at - q.at;
      });
      rows.forEach(function (r) { body.appendChild(r.row); });
    });
  }
  document.querySelectorAll("table.sortable").forEach(function (table) {
    if (!table.tHead) return;
    Array.prototype.forEach.call(table.tHead.rows[0].cells, function (th, column) {
      var button = document.createElement("button");
      button.type = "button";
      button.className = "sort";
      var first = table.tBodies.length ? table.tBodies[0].rows[0] : null;
      if (first && first.cells[column] && first.cells[column].classList.contains("num"))
        th.classList.add("num");
      while (th.firstChild) button.appendChild(th.firstChild);
      th.appendChild(button);
      button.addEventListener("click", function () { sortBy(table, th, column); });
    });
  });
)js";

// Search: the index is a script file (window.OVALBOOK_SEARCH), loaded the first time the box is
// used, which a browser reads from a folder as well as from a web server. Every word typed must
// be in the name, accents aside; names that begin with it come first.
constexpr std::string_view kSearch =
    R"js(  var form = document.querySelector("form.search[data-index]");
  if (!form) return;
  var input = form.querySelector("input");
  var list = form.querySelector(".search-results");
  var loading = false;
  function fold(text) {
    return text.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();
  }
  function load() {
    if (loading || window.OVALBOOK_SEARCH) return;
    loading = true;
    var script = document.createElement("script");
    script.src = form.getAttribute("data-index");
    script.onload = show;
    document.head.appendChild(script);
  }
  function matches(query) {
    var words = fold(query).split(/\s+/).filter(Boolean);
    var found = [];
    (window.OVALBOOK_SEARCH || []).forEach(function (entry) {
      if (!/^[\w.\/-]+$/.test(entry.page)) return;
      var name = entry.folded || (entry.folded = fold(entry.name));
      if (words.every(function (w) { return name.indexOf(w) >= 0; }))
        found.push({ entry: entry, first: name.indexOf(words[0]) === 0 ? 0 : 1 });
    });
    found.sort(function (a, b) {
      return a.first - b.first || a.entry.name.localeCompare(b.entry.name);
    });
    return found.slice(0, 12).map(function (f) { return f.entry; });
  }
  function show() {
    var query = input.value.trim();
    list.textContent = "";
    if (!query || !window.OVALBOOK_SEARCH) { list.hidden = true; return; }
    var found = matches(query);
    found.forEach(function (entry) {
      var item = document.createElement("li");
      var link = document.createElement("a");
      link.href = entry.page;
      link.textContent = entry.name;
      var detail = document.createElement("span");
      detail.textContent = entry.kind + (entry.detail ? " \u00b7 " + entry.detail : "");
      link.appendChild(detail);
      item.appendChild(link);
      list.appendChild(item);
    });
    if (!found.length) {
      var none = document.createElement("li");
      none.textContent = "Nothing found";
      list.appendChild(none);
    }
    list.hidden = false;
  }
  form.hidden = false;
  input.addEventListener("focus", load);
  input.addEventListener("input", function () { load(); show(); });
  input.addEventListener("keydown", function (event) {
    if (event.key === "ArrowDown") {
      var first = list.querySelector("a");
      if (first) { event.preventDefault(); first.focus(); }
    } else if (event.key === "Escape") {
      input.value = "";
      show();
    }
  });
  list.addEventListener("keydown", function (event) {
    var item = event.target.closest("li");
    if (!item) return;
    var next = event.key === "ArrowDown" ? item.nextElementSibling
             : event.key === "ArrowUp" ? item.previousElementSibling : null;
    if (event.key === "ArrowUp" && !next) { event.preventDefault(); input.focus(); return; }
    if (next && next.querySelector("a")) { event.preventDefault(); next.querySelector("a").focus(); }
  });
  form.addEventListener("submit", function (event) {
    event.preventDefault();
    var first = list.querySelector("a");
    if (first) window.location.href = first.href;
  });
)js";

}  // namespace

std::string siteScript() {
  std::string script = "/* Ovalbook site script: sortable tables and search. */\n";
  script += "(function () {\n  \"use strict\";\n";
  script += kSort;
  script += "})();\n(function () {\n  \"use strict\";\n";
  script += kSearch;
  script += "})();\n";
  return script;
}

}  // namespace ovalbook
