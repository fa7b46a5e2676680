// The canvas is sized and its WebGL context made while the browser compiles the WebAssembly (the
// content loader calls this once the compile has begun), which takes the context's cost (tens of
// milliseconds) off the start. The runner then asks for a context on the same canvas and is handed this
// one: the attributes here are WebRunner::startEngine's, and the two must stay alike.
Module.makeContextEarly = function () {
  var canvas = Module.canvas;
  if (!canvas || typeof canvas.getContext !== 'function') return;
  var box = canvas.getBoundingClientRect();
  var ratio = Math.max(window.devicePixelRatio || 1, 1);
  canvas.width = Math.max(1, Math.round(box.width * ratio));
  canvas.height = Math.max(1, Math.round(box.height * ratio));
  canvas.getContext('webgl', { alpha: false, depth: false, stencil: true, antialias: false,
                               premultipliedAlpha: true, preserveDrawingBuffer: true });
};
