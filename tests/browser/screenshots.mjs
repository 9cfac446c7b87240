// Pictures of a generated site as a visitor sees it: the home page, a player's page, a match
// page and a table, at a desktop and a phone width, in the light and the dark scheme.
//
//   node screenshots.mjs SITE_FOLDER OUT_FOLDER [PLAYER_PAGE]
//
// Writes OUT_FOLDER/web-PAGE-WIDTH-SCHEME.png. CHROMIUM names the browser (default
// /usr/bin/chromium).
import { mkdirSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const [folder, out, playerPage] = process.argv.slice(2);
if (!folder || !out) {
  console.error('usage: node screenshots.mjs SITE_FOLDER OUT_FOLDER [PLAYER_PAGE]');
  process.exit(2);
}
mkdirSync(out, { recursive: true });
const pages = readdirSync(folder).filter((name) => name.endsWith('.htm')).sort();
const find = (pattern) => pages.find((name) => pattern.test(name));
const wanted = {
  home: find(/[a-z]home\.htm$/),
  player: playerPage ?? find(/p\d+\.htm$/),
  match: find(/m\d+\.htm$/),
  table: find(/ladder\.htm$/) ?? find(/points\.htm$/),
};
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox'],
});
try {
  for (const [kind, name] of Object.entries(wanted)) {
    if (!name) continue;
    for (const width of [1280, 360]) {
      for (const scheme of ['light', 'dark']) {
        const context = await browser.newContext({
          viewport: { width, height: width === 360 ? 780 : 900 },
          colorScheme: scheme,
        });
        const page = await context.newPage();
        await page.goto(pathToFileURL(path.join(folder, name)).href, { waitUntil: 'load' });
        await page.screenshot({ path: path.join(out, `web-${kind}-${width}-${scheme}.png`) });
        await context.close();
      }
    }
  }
} finally {
  await browser.close();
}
