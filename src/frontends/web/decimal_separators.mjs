// Writes the page's table of decimal separators by language tag, from the
// locale data of the ICU that the Node.js running it carries (the data a
// browser's Intl reads too). The page looks its user's languages up in it
// rather than asking Intl: the first number format made in a browser loads
// that locale's data, a long task on a phone's main thread. Run at build time:
//
//   node decimal_separators.mjs > decimal_separators.cpp
//
// The table holds every language Intl knows, by its two- or three-letter
// subtag as a browser may report it (old two-letter codes such as "iw"
// included), and a tag with a script or a region where that tag's separator
// differs from its language's. Written sorted, in lower case: the same
// Node.js writes the same bytes.

const separator = (tag) =>
  new Intl.NumberFormat(tag).formatToParts(1.5).find((part) => part.type === 'decimal').value;

const LETTERS = 'abcdefghijklmnopqrstuvwxyz';
const languages = [];
for (const a of LETTERS) {
  for (const b of LETTERS) {
    languages.push(a + b);
    for (const c of LETTERS) languages.push(a + b + c);
  }
}
const known = languages.filter((tag) => Intl.NumberFormat.supportedLocalesOf([tag]).length > 0);

// Every region a tag may name by two letters, and Latin America, the one
// region by number that browsers offer (es-419).
const regions = ['419'];
for (const a of LETTERS) for (const b of LETTERS) regions.push((a + b).toUpperCase());
// The scripts that CLDR writes languages in.
const SCRIPTS = ('Adlm Arab Beng Cyrl Deva Ethi Geor Grek Gujr Guru Hans Hant Hebr Jpan Khmr Knda '
  + 'Kore Laoo Latn Mlym Mong Mtei Mymr Nkoo Olck Orya Rohg Sinh Taml Telu Tfng Thaa Thai Tibt '
  + 'Vaii Yiii').split(' ');

const table = new Map();
for (const language of known) {
  const alias = Intl.getCanonicalLocales(language)[0] !== language;
  // A three-letter code that stands for another ("deu" for de, "swc" for
  // sw-CD) is not how a browser writes a language: language tags take the
  // shortest code. The old two-letter ones ("iw", "in") it may still write.
  if (alias && language.length === 3) continue;
  const own = separator(language);
  table.set(language, own);
  // A region or script after an alias is looked up under the language it
  // stands for.
  if (alias) continue;
  for (const more of [...SCRIPTS, ...regions]) {
    const other = separator(`${language}-${more}`);
    if (other !== own) table.set(`${language}-${more.toLowerCase()}`, other);
  }
}

const bySeparator = new Map();
for (const tag of [...table.keys()].sort()) {
  const value = table.get(tag);
  if (!bySeparator.has(value)) bySeparator.set(value, []);
  bySeparator.get(value).push(tag);
}
// A separator is one character, in UTF-8 and escaped where it is not ASCII.
const cString = (text) => JSON.stringify(text).replace(/[^\x20-\x7e]/gu,
  (c) => [...Buffer.from(c)].map((byte) => `\\x${byte.toString(16)}`).join(''));

const rows = [...bySeparator.keys()].sort().map((value) => {
  const tags = bySeparator.get(value);
  // One space before and after each tag, so that " tag " finds it whole.
  const lines = [];
  for (let i = 0; i < tags.length; i += 12) lines.push(tags.slice(i, i + 12).join(' '));
  return `    {${cString(value)},\n     " ${lines.join(' "\n     "')} "},`;
});

process.stdout.write(`// Written at build time by decimal_separators.mjs from ICU ${process.versions.icu}
// (CLDR ${process.versions.cldr}): do not edit.
#include "frontends/web/decimal_separator.h"

namespace tovalin {
namespace {

const SeparatorTags kDecimalSeparators[] = {
${rows.join('\n')}
};

}  // namespace

std::span<const SeparatorTags> decimalSeparatorTable() { return kDecimalSeparators; }

}  // namespace tovalin
`);
