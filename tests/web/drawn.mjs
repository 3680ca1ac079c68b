// What an engine drew, read from its own pixels: the ink of a text or of a
// control's own drawing (a list's arrow, a check box), found where two
// pictures of the page differ, and the page-side helpers that make those
// pictures (texts taken away and put back, drawn freely, lists set to their
// widest items). Shared by the text checks on the desktop and on phones.

import { decodePng } from './browser.mjs';

// Each pixel's distance from a colour: the sum over the three channels.
export const distance = (data, i, [r, g, b]) => Math.abs(data[i] - r) + Math.abs(data[i + 1] - g)
  + Math.abs(data[i + 2] - b);

// The part of a decoded picture inside a rectangle of CSS pixels, `scale`
// device pixels each (a phone's two; the desktop's one).
export function cut(picture, rect, scale = 1) {
  const left = Math.max(0, Math.round(rect.left * scale));
  const top = Math.max(0, Math.round(rect.top * scale));
  const width = Math.min(Math.round(rect.width * scale), picture.width - left);
  const height = Math.min(Math.round(rect.height * scale), picture.height - top);
  const data = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    picture.data.copy(data, y * width * 4, ((top + y) * picture.width + left) * 4,
      ((top + y) * picture.width + left + width) * 4);
  }
  return { width, height, data };
}

export function commonestColour({ data }) {
  const counts = new Map();
  for (let i = 0; i < data.length; i += 4) {
    const key = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const [key] = [...counts].reduce((best, next) => (next[1] > best[1] ? next : best));
  return [key >> 16, (key >> 8) & 255, key & 255];
}

// The bounding box of the pixels (x, y) for which `inked` holds, or null.
export function boxOf({ width, height }, inked) {
  let box = null;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      if (!inked(x, y)) continue;
      if (!box) box = { left: x, right: x, top: y, bottom: y };
      box.left = Math.min(box.left, x);
      box.right = Math.max(box.right, x);
      box.top = Math.min(box.top, y);
      box.bottom = Math.max(box.bottom, y);
    }
  }
  return box && { ...box, width: box.right - box.left + 1, height: box.bottom - box.top + 1 };
}

// What the text drew: where two pictures of the control, with and without
// its text, differ clearly. A lone pixel is no text: WebKit may draw a
// pixel of a list's arrow a shade apart from one paint to the next.
export function textInk(a, b) {
  const differs = (x, y) => x >= 0 && y >= 0 && x < a.width && y < a.height
    && distance(a.data, (y * a.width + x) * 4, b.data.subarray((y * a.width + x) * 4)) > 96;
  const neighbours = [[-1, -1], [0, -1], [1, -1], [-1, 0], [1, 0], [-1, 1], [0, 1], [1, 1]];
  return boxOf(a, (x, y) => differs(x, y) && neighbours.some(([dx, dy]) => differs(x + dx, y + dy)));
}

// The ink of text drawn freely on a plain ground.
export function freeInk(picture) {
  const ground = commonestColour(picture);
  return boxOf(picture, (x, y) => distance(picture.data, (y * picture.width + x) * 4, ground) > 96);
}

// The columns in which the control draws something of its own inside its
// border (`inset` pixels in from each edge): a list's arrow, say.
export function ownInkColumns(picture, inset) {
  const fill = commonestColour(picture);
  const columns = new Set();
  for (let y = inset; y < picture.height - inset; ++y) {
    for (let x = inset; x < picture.width - inset; ++x) {
      if (distance(picture.data, (y * picture.width + x) * 4, fill) > 200) columns.add(x);
    }
  }
  return columns;
}

// What the control draws itself inside its border (`inset` pixels in from
// each edge), as a box, with the colour of that ink farthest from the
// control's fill, and the fill: a list's arrow, say. Null where it draws
// nothing there.
export function ownInk(picture, inset) {
  const fill = commonestColour(picture);
  let farthest = -1;
  let colour = null;
  const box = boxOf(picture, (x, y) => {
    if (x < inset || y < inset || x >= picture.width - inset || y >= picture.height - inset) return false;
    const i = (y * picture.width + x) * 4;
    const far = distance(picture.data, i, fill);
    if (far <= 200) return false;
    if (far > farthest) [farthest, colour] = [far, [...picture.data.subarray(i, i + 3)]];
    return true;
  });
  return box && { ...box, colour, fill };
}

// Antialiasing may lose a pixel at each end of the ink either way.
export const INK_TOLERANCE = 2;
// Leaves out a control's border and its focus ring.
export const BORDER_INSET = 3;

// In the page: every control's text taken away (show false) or put back,
// its look otherwise the same. Returns each control's text, place and the
// room it has for text (its content box's width).
export function showTexts(ids, show) {
  return ids.map((id) => {
    const e = document.getElementById(id);
    let text;
    if (e.tagName === 'SELECT') {
      const blank = e.querySelector('option[data-blank]');
      if (show && blank) {
        blank.remove();
        e.selectedIndex = Number(blank.dataset.blank);
      } else if (!show && !blank) {
        const o = new Option('');
        o.dataset.blank = String(e.selectedIndex);
        e.add(o);
        e.selectedIndex = e.options.length - 1;
      }
      text = e.selectedIndex >= 0 ? e.options[e.selectedIndex].text : '';
    } else if (e.tagName === 'INPUT') {
      if (!show && e.dataset.blank === undefined) {
        e.dataset.blank = e.value;
        e.value = '';
      } else if (show && e.dataset.blank !== undefined) {
        e.value = e.dataset.blank;
        delete e.dataset.blank;
      }
      text = e.value;
    } else {
      e.style.color = show ? '' : 'transparent';
      text = e.textContent;
    }
    const c = getComputedStyle(e);
    return {
      id, text, rect: e.getBoundingClientRect().toJSON(),
      room: e.clientWidth - parseFloat(c.paddingLeft) - parseFloat(c.paddingRight),
      font: `${c.fontStyle} ${c.fontWeight} ${c.fontSize} ${c.fontFamily}`,
      spacing: c.letterSpacing,
    };
  });
}

// In the page: each text drawn freely in its font and letter spacing, black
// on white, side by side below the form; returns their places. Without
// texts, takes them away.
export function drawFreely(items, top = 0) {
  const old = document.getElementById('TextProbes');
  if (old) old.remove();
  if (!items) return [];
  const probes = document.createElement('div');
  probes.id = 'TextProbes';
  probes.style.cssText = `position:fixed;z-index:10;left:0;right:0;top:${top}px;display:flex;flex-wrap:wrap;`
    + 'gap:2px;align-items:flex-start;background:#fff;';
  for (const { text, font, spacing } of items) {
    const probe = document.createElement('span');
    probe.textContent = text;
    probe.style.cssText = `padding:6px;white-space:pre;background:#fff;color:#000;font:${font};`
      + `letter-spacing:${spacing};`;
    probes.append(probe);
  }
  document.body.append(probes);
  return [...probes.children].map((e) => e.getBoundingClientRect().toJSON());
}

// In the page: each list set to its widest item, by the width the list's
// font gives it; returns the ids set.
export function pickWidestItems() {
  const canvas = document.createElement('canvas').getContext('2d');
  const set = [];
  for (const list of document.querySelectorAll('#Form1 select')) {
    if (list.options.length === 0) continue;
    const c = getComputedStyle(list);
    canvas.font = `${c.fontStyle} ${c.fontWeight} ${c.fontSize} ${c.fontFamily}`;
    let widest = 0;
    [...list.options].forEach((o, i) => {
      if (canvas.measureText(o.text).width > canvas.measureText(list.options[widest].text).width) widest = i;
    });
    list.selectedIndex = widest;
    set.push(list.id);
  }
  return set;
}

export const nextFrame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));

// A change made in the page, then a picture of the viewport once it is
// drawn; with what the change returned.
export async function picture(browser, fn, ...args) {
  const result = await browser.eval(fn, ...args);
  await browser.eval(nextFrame);
  return [result, decodePng(await browser.screenshot())];
}

// For each control of `ids`, why its text is not drawn whole, or null where
// it is (or where it shows no text), with what the control draws itself
// inside its border (ownInk, in the picture's pixels). A text wider than the
// room the control has for it says so: that is the page's style to mend,
// not the engine. `scale`: the device pixels of a CSS pixel; `freeTop`:
// where in the viewport the texts are drawn freely, clear of the controls.
export async function textFaults(browser, ids, { scale = 1, freeTop = 0 } = {}) {
  const [shown, withTexts] = await picture(browser, showTexts, ids, true);
  const [, without] = await picture(browser, showTexts, ids, false);
  await browser.eval(showTexts, ids, true);
  const drawn = shown.filter((c) => c.text.trim());
  const [places, free] = await picture(browser, drawFreely,
    drawn.map(({ text, font, spacing }) => ({ text, font, spacing })), freeTop);
  await browser.eval(drawFreely, null);
  const out = new Map(shown.map((c) => [c.id,
    { fault: null, own: ownInk(cut(without, c.rect, scale), BORDER_INSET * scale) }]));
  drawn.forEach((c, i) => {
    const what = `"${c.text}"`;
    const freely = freeInk(cut(free, places[i], scale));
    const ink = textInk(cut(withTexts, c.rect, scale), cut(without, c.rect, scale));
    const result = out.get(c.id);
    if (!freely) result.fault = `${what} draws nothing even on its own`;
    else if (!ink) result.fault = `${what} is not drawn at all`;
    else if (ink.width < freely.width - INK_TOLERANCE * scale) {
      result.fault = `${what} is cut: ${ink.width} of its ${freely.width} pixels wide drawn`;
    } else if (ink.height < freely.height - INK_TOLERANCE * scale) {
      result.fault = `${what} is cut: ${ink.height} of its ${freely.height} pixels high drawn`;
    } else {
      const own = ownInkColumns(cut(without, c.rect, scale), BORDER_INSET * scale);
      for (let x = ink.left; x <= ink.right && !result.fault; ++x) {
        if (own.has(x)) result.fault = `${what} runs into what the control draws itself, at x = ${x}`;
      }
    }
    if (result.fault && freely && freely.width > c.room * scale) {
      result.fault += ` (it is ${freely.width / scale} pixels wide in this engine's font, wider than the `
        + `${c.room} pixels the form's ${c.id} has for it)`;
    }
  });
  return out;
}
