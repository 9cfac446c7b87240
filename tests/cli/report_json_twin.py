#!/usr/bin/env python3
"""report_json_twin.py CLI DB... : for every report type, the JSON output loads with Python's json
module and holds the rows and figures of the CSV output, cell for cell: counts and figures as
numbers ("-" being 0), dates as yyyy-mm-dd, texts whole where the CSV may cut them, and nothing
where the CSV cell is empty."""
import csv, io, json, math, subprocess, sys

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
RUNS = [(t, []) for t in range(1, 23)] + [
    (0, ["--player", "1"]), (0, ["--player", "3"]), (0, ["--player", "7"]),
    (23, ["--grade", "1"]), (23, ["--grade", "2"]), (1, ["--length", "10", "--club", "1"]),
    (13, ["--from", "01/01/2022", "--to", "31/12/2022"]), (21, ["--grade", "2"]),
    (25, []), (26, ["--player", "1"]), (27, ["--history"]), (28, []), (29, []), (30, []), (31, []),
    (32, [])]


def run(cli, db, args, fmt):
    done = subprocess.run([cli, "report", db] + args + ["--format", fmt, "--today", "01/06/2024"],
                          capture_output=True)
    if done.returncode != 0:
        raise SystemExit("%s %s --format %s failed: %s" % (db, args, fmt, done.stderr))
    return done.stdout


def csv_rows(data):
    text = data[3:].decode("utf-8") if data.startswith(b"\xef\xbb\xbf") else data.decode("cp1252")
    rows = []
    for row in csv.reader(io.StringIO(text, newline="")):
        if row and row[-1] == "":
            row = row[:-1]  # every cell is followed by a comma
        rows.append([cell.strip() for cell in row])
    return rows


def same(csv_cell, value):
    if value is None:
        return csv_cell == ""
    if isinstance(value, bool):
        return False
    if isinstance(value, (int, float)):
        if csv_cell == "-":
            return value == 0
        if "#" in csv_cell:
            return value >= 1000 or math.isnan(value)
        try:
            return math.isclose(float(csv_cell), value, rel_tol=1e-6, abs_tol=1e-9)
        except ValueError:
            return False
    if len(value) == 10 and value[4] == "-" and value[7] == "-" and value[:4].isdigit():
        year, month, day = value.split("-")
        return csv_cell == "%s-%s-%s" % (day, MONTHS[int(month) - 1], year)
    if csv_cell.startswith("'") and not value.startswith("'"):
        csv_cell = csv_cell[1:]  # the apostrophe a spreadsheet needs before a formula-like text
    return value.startswith(csv_cell) and (csv_cell != "" or value == "")


def check(cli, db, report_type, args):
    where = "%s type %d %s" % (db, report_type, " ".join(args))
    doc = json.loads(run(cli, db, ["--type", str(report_type)] + args, "json").decode("utf-8"))
    rows = csv_rows(run(cli, db, ["--type", str(report_type)] + args, "csv"))
    problems = []
    if doc["type"] != report_type:
        problems.append("type %r" % doc["type"])
    columns = doc["columns"]
    if report_type != 0:
        if not rows or rows[0] != columns:
            problems.append("columns %r, CSV heading %r" % (columns, rows[:1]))
        rows = rows[1:]
    data = [row for row in rows if any(row)]
    if len(data) != len(doc["rows"]):
        problems.append("%d JSON rows, %d CSV rows" % (len(doc["rows"]), len(data)))
    for number, (row, obj) in enumerate(zip(data, doc["rows"]), 1):
        if list(obj)[:len(columns)] != columns:
            problems.append("row %d keys %r" % (number, list(obj)))
            continue
        for i, column in enumerate(columns):
            cell = row[i] if i < len(row) else ""
            if not same(cell, obj[column]):
                problems.append("row %d %s: CSV %r, JSON %r" % (number, column, cell, obj[column]))
    for problem in problems[:10]:
        print("%s: %s" % (where, problem))
    return len(doc["rows"]), bool(problems)


def main():
    cli, dbs = sys.argv[1], sys.argv[2:]
    failed = False
    for db in dbs:
        for report_type, args in RUNS:
            rows, bad = check(cli, db, report_type, args)
            failed = failed or bad
            if rows == 0 and report_type not in (3, 7):
                print("%s type %d %s: no rows to compare" % (db, report_type, " ".join(args)))
    sys.exit(1 if failed else 0)


main()
