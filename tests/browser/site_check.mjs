// Opens a generated web site in headless Chromium as a visitor would, at a desktop and a phone
// width, and checks what a visitor relies on: no script error, no sideways scroll of the page on
// a phone, every local link leads to a file of the site, the search finds a player, a table sorts
// by a column, axe-core finds no WCAG 2.1 A/AA violation, and the Nu checker finds no HTML error.
//
//   node site_check.mjs SITE_FOLDER [SITE_FOLDER ...]
//
// Prints each fault and exits 1 when there is one. CHROMIUM names the browser (default
// /usr/bin/chromium); JAVA the Java runtime for the Nu checker (default java).
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const vnuJar = require('vnu-jar');
const faults = [];
const fault = (text) => faults.push(text);

const WIDTHS = [1280, 360];
const AXE_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

function pagesOf(folder) {
  return readdirSync(folder).filter((name) => /\.html?$/.test(name)).sort();
}

// Every href and src of every page names a file of the site (after any #part), or is an
// address elsewhere; checked on the files, so it covers every page and not only those opened.
function checkLocalLinks(folder, pages) {
  const attribute = /\s(?:href|src)\s*=\s*"([^"]*)"/g;
  for (const page of pages) {
    const markup = readFileSync(path.join(folder, page), 'utf8');
    for (const [, raw] of markup.matchAll(attribute)) {
      const target = raw.replaceAll('&amp;', '&');
      if (/^(?:https?:|mailto:|#)/.test(target) || target === '') continue;
      const file = decodeURIComponent(target.split('#')[0].split('?')[0]);
      if (file && !existsSync(path.join(folder, file))) fault(`${folder}/${page}: link to missing ${target}`);
    }
  }
}

// The pages a visitor lands on: the home page, a player's page, a match page and a table.
function samplePages(folder, pages) {
  const home = pages.find((p) => /home\.html?$/.test(p) && !/grade/.test(p));
  const markup = home ? readFileSync(path.join(folder, home), 'utf8') : '';
  const player = pages.find((p) => /p\d+\.html?$/.test(p));
  const match = pages.find((p) => /m\d+\.html?$/.test(p));
  const table = pages.find((p) => /ladder\.html?$/.test(p)) ?? pages.find((p) => /points\.html?$/.test(p));
  if (!home) fault(`${folder}: no home page`);
  return { home, player, match, table, markup };
}

async function openPage(browser, file, width, dark) {
  const context = await browser.newContext({
    viewport: { width, height: 900 },
    colorScheme: dark ? 'dark' : 'light',
  });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
  return { context, page, errors };
}

async function checkLayout(browser, folder, name, width) {
  const { context, page, errors } = await openPage(browser, path.join(folder, name), width, false);
  for (const error of errors) fault(`${folder}/${name} at ${width}px: console error: ${error}`);
  const overflow = await page.evaluate(
    () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
  );
  if (overflow > 0) fault(`${folder}/${name} at ${width}px: the page scrolls sideways by ${overflow}px`);
  await context.close();
}

async function checkAccessibility(browser, folder, name) {
  for (const dark of [false, true]) {
    const { context, page } = await openPage(browser, path.join(folder, name), 1280, dark);
    await page.addScriptTag({ content: axeSource });
    const violations = await page.evaluate(
      async (tags) => (await window.axe.run(document, { runOnly: { type: 'tag', values: tags } })).violations
        .map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', ')})`),
      AXE_TAGS,
    );
    for (const v of violations) fault(`${folder}/${name}${dark ? ' (dark)' : ''}: axe: ${v}`);
    await context.close();
  }
}

// Types the start of a player's name into the search box and expects a link to his page.
async function checkSearch(browser, folder, home, playerPage) {
  const { context, page } = await openPage(browser, path.join(folder, home), 1280, false);
  const player = readFileSync(path.join(folder, playerPage), 'utf8');
  const title = (player.match(/<h1[^>]*>([\s\S]*?)<\/h1>/) ?? [])[1] ?? '';
  const name = title.replace(/<[^>]+>/g, '').replace(/&amp;/g, '&').trim().split(/\s+/).slice(-1)[0] ?? '';
  const box = page.locator('#site-search');
  if ((await box.count()) === 0) {
    fault(`${folder}/${home}: no search box (#site-search)`);
  } else if (!name) {
    fault(`${folder}/${playerPage}: no heading to search for`);
  } else {
    await box.fill(name);
    const found = page.locator(`a[href$="${playerPage}"]`).filter({ visible: true });
    try {
      await found.first().waitFor({ state: 'visible', timeout: 3000 });
    } catch {
      fault(`${folder}/${home}: searching "${name}" offers no link to ${playerPage}`);
    }
  }
  await context.close();
}

// Clicks the sort button of a table's second column twice: the column reads in order, then in
// the reverse order.
async function checkSort(browser, folder, name) {
  const { context, page } = await openPage(browser, path.join(folder, name), 1280, false);
  const table = page.locator('table.data').first();
  const button = table.locator('th button').nth(1);
  if ((await button.count()) === 0) {
    fault(`${folder}/${name}: no sortable table (table.data th button)`);
    await context.close();
    return;
  }
  const column = () =>
    table.evaluate((t) =>
      [...t.tBodies[0].rows].map((r) => {
        const cell = r.cells[1];
        return cell ? (cell.dataset.sortValue ?? cell.textContent.trim()) : '';
      }),
    );
  // 'up', 'down', 'same' (every value equal) or 'none'.
  const ordered = (values) => {
    const numbers = values.every((v) => v !== '' && !Number.isNaN(Number(v)));
    const cmp = (a, b) => (numbers ? Number(a) - Number(b) : String(a).localeCompare(String(b)));
    if (values.every((v) => cmp(values[0], v) === 0)) return 'same';
    if (values.every((v, i) => i === 0 || cmp(values[i - 1], v) <= 0)) return 'up';
    if (values.every((v, i) => i === 0 || cmp(values[i - 1], v) >= 0)) return 'down';
    return 'none';
  };
  await button.click();
  const first = ordered(await column());
  await button.click();
  const second = ordered(await column());
  const reversed = (first === 'up' && second === 'down') || (first === 'down' && second === 'up');
  if (!reversed && !(first === 'same' && second === 'same'))
    fault(`${folder}/${name}: sorting the second column gives ${first}, then ${second}`);
  await context.close();
}

function checkHtml(folders) {
  const files = folders.flatMap((f) => pagesOf(f).map((p) => path.join(f, p)));
  try {
    execFileSync(process.env.JAVA ?? 'java', ['-jar', vnuJar, '--errors-only', '--also-check-svg', ...files], {
      stdio: ['ignore', 'pipe', 'pipe'],
      maxBuffer: 64 * 1024 * 1024,
    });
  } catch (e) {
    const text = `${e.stdout ?? ''}${e.stderr ?? ''}`.trim();
    for (const line of text.split('\n').slice(0, 40)) fault(`html: ${line}`);
  }
}

const folders = process.argv.slice(2);
if (folders.length === 0) {
  console.error('usage: node site_check.mjs SITE_FOLDER [SITE_FOLDER ...]');
  process.exit(2);
}
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox'],
});
try {
  for (const folder of folders) {
    const pages = pagesOf(folder);
    checkLocalLinks(folder, pages);
    const { home, player, match, table } = samplePages(folder, pages);
    const sample = [home, player, match, table].filter(Boolean);
    for (const name of sample) for (const width of WIDTHS) await checkLayout(browser, folder, name, width);
    for (const name of sample) await checkAccessibility(browser, folder, name);
    if (home && player) await checkSearch(browser, folder, home, player);
    if (table) await checkSort(browser, folder, table);
  }
} finally {
  await browser.close();
}
checkHtml(folders);
for (const f of faults) console.log(f);
console.log(faults.length === 0 ? 'site checks passed' : `${faults.length} fault(s)`);
process.exit(faults.length === 0 ? 0 : 1);
