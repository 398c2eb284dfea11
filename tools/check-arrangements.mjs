// Compares data/calendar/arrangements.csv with the yearly arrangements that
// the npm packages chinese-days and tyme4ts carry, day by day over every year
// the table covers, and prints each day on which a source disagrees, then one
// summary line per year. The packages are not part of the build; install them
// into a scratch folder and pass its node_modules:
//
//   npm install --prefix /tmp/arr-npm chinese-days@1.5.7 tyme4ts@1.5.2
//   node tools/check-arrangements.mjs /tmp/arr-npm/node_modules [CSV]
//
// With --draft YEAR instead of a CSV it prints chinese-days' rows of that
// year in the table's format, as the starting point for a new year that is
// then checked against the notice itself.
//
// Exit status: 0 when both sources agree with the table on every day, 1 when
// they differ somewhere, 2 on a usage or reading error.

import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const REST = '休息';
const WORK = '上班';

// The packages' names of the breaks, as the table writes them.
const NAME_OF = new Map([
  ['清明', '清明节'],
  ['端午', '端午节'],
  ['中秋', '中秋节'],
  ['国庆', '国庆节'],
  ['国庆中秋', '中秋节、国庆节'],
  ['抗战胜利日', '抗战胜利纪念日'],
  ['中国人民抗日战争暨世界反法西斯战争胜利70周年纪念日', '抗战胜利纪念日'],
]);
const tableName = (name) => NAME_OF.get(name) ?? name;

function fail(message) {
  console.error(message);
  process.exit(2);
}

// date -> { kind, holiday } of chinese-days' published JSON.
function readChineseDays(modules) {
  const file = path.join(modules, 'chinese-days', 'dist', 'chinese-days.json');
  const data = JSON.parse(fs.readFileSync(file, 'utf8'));
  const days = new Map();
  const add = (entries, kind) => {
    for (const [date, description] of Object.entries(entries))
      days.set(date, { kind, holiday: tableName(description.split(',')[1]) });
  };
  add(data.holidays, REST);
  add(data.workdays, WORK);
  return days;
}

// A lookup by date into tyme4ts' legal holidays.
async function readTyme(modules) {
  const file = path.join(modules, 'tyme4ts', 'dist', 'lib', 'index.mjs');
  const { LegalHoliday } = await import(pathToFileURL(file).href);
  return (date) => {
    const [y, m, d] = date.split('-').map(Number);
    const h = LegalHoliday.fromYmd(y, m, d);
    return h ? { kind: h.isWork() ? WORK : REST, holiday: tableName(h.getName()) } : undefined;
  };
}

// date -> { kind, holiday, line } of the table.
function readTable(file) {
  const lines = fs.readFileSync(file, 'utf8').replace(/^\uFEFF/, '').split(/\r?\n/);
  if (lines[0] !== 'date,kind,holiday') fail(`${file}: unexpected header "${lines[0]}"`);
  const days = new Map();
  lines.slice(1).forEach((line, i) => {
    if (line === '') return;
    const [date, kind, holiday, extra] = line.split(',');
    if (!/^\d{4}-\d{2}-\d{2}$/.test(date) || ![REST, WORK].includes(kind) || !holiday || extra)
      fail(`${file}:${i + 2}: unreadable line "${line}"`);
    if (days.has(date)) fail(`${file}:${i + 2}: ${date} twice`);
    days.set(date, { kind, holiday, line: i + 2 });
  });
  return days;
}

function datesOf(year) {
  const dates = [];
  for (let t = Date.UTC(year, 0, 1); new Date(t).getUTCFullYear() === year; t += 86400000)
    dates.push(new Date(t).toISOString().slice(0, 10));
  return dates;
}

const describe = (day) => (day ? `${day.kind} ${day.holiday}` : '-');

// A source agrees when it gives the same kind and names the break by its
// holidays in any order, or by one of them (a combined break such as
// 中秋节、国庆节 may be named after either holiday).
function agrees(table, source) {
  if (!table || !source) return !table && !source;
  const names = table.holiday.split('、');
  return table.kind === source.kind &&
         source.holiday.split('、').every((name) => names.includes(name));
}

async function check(modules, file) {
  const table = readTable(file);
  const chineseDays = readChineseDays(modules);
  const tyme = await readTyme(modules);
  const years = [...new Set([...table.keys()].map((date) => Number(date.slice(0, 4))))].sort();
  const summaries = [];
  let differences = 0;
  for (const year of years) {
    let rows = 0, cdDiffers = 0, tymeDiffers = 0;
    for (const date of datesOf(year)) {
      const ours = table.get(date);
      const cd = chineseDays.get(date);
      const ty = tyme(date);
      if (ours) ++rows;
      const cdOk = agrees(ours, cd);
      const tyOk = agrees(ours, ty);
      if (cdOk && tyOk) continue;
      if (!cdOk) ++cdDiffers;
      if (!tyOk) ++tymeDiffers;
      console.log(`${date}  table: ${describe(ours)}  chinese-days: ${describe(cd)}` +
                  `  tyme4ts: ${describe(ty)}`);
    }
    differences += cdDiffers + tymeDiffers;
    summaries.push(`${year}: ${rows} rows; chinese-days differs on ${cdDiffers} days, ` +
                   `tyme4ts on ${tymeDiffers}`);
  }
  console.log('');
  for (const s of summaries) console.log(s);
  return differences === 0 ? 0 : 1;
}

function draft(modules, year) {
  const rows = [...readChineseDays(modules)]
                   .filter(([date]) => date.startsWith(`${year}-`))
                   .sort(([a], [b]) => a.localeCompare(b));
  for (const [date, day] of rows) console.log(`${date},${day.kind},${day.holiday}`);
  return 0;
}

const [modules, second, third] = process.argv.slice(2);
if (!modules || !fs.existsSync(modules)) {
  fail('usage: node tools/check-arrangements.mjs NODE_MODULES [CSV | --draft YEAR]');
}
const here = path.dirname(new URL(import.meta.url).pathname);
const defaultTable = path.join(here, '..', 'data', 'calendar', 'arrangements.csv');
process.exitCode = second === '--draft' ? draft(modules, Number(third))
                                        : await check(modules, second ?? defaultTable);
