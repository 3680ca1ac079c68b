// The JavaScript values the module holds (js_value.h), by number: 0 is
// undefined and 1 null, for good; every other number is handed out once and
// taken back when the module lets go of its value.
var jsValues = [undefined, null];
var jsFreed = [];
function jsKeep(value) {
  if (value === undefined) return 0;
  if (value === null) return 1;
  var handle = jsFreed.length ? jsFreed.pop() : jsValues.length;
  jsValues[handle] = value;
  return handle;
}
function jsArgs(at, count) {
  var args = [];
  for (var i = 0; i < count; ++i) args.push(jsValues[HEAP32[(at >> 2) + i]]);
  return args;
}
// The text whose UTF-8 length was asked for last, to be copied next.
var jsText = "";
