// Evaluated in the page before its own scripts (Page.addScriptToEvaluateOnNewDocument): records
// when the game's frames run, when the page shows frames, and how long inputs wait for them.
// window.__probeGpuLoad (set before this runs) adds that many rounds of a heavy fragment shader,
// in a canvas of its own, to every frame the page shows: graphics made deliberately slow.
(function () {
  'use strict';
  var probe = window.__probe = {
    gameFrames: [],  // the end of each of the game's frames (Module.postMainLoop), page ms
    shown: [],       // the start of each frame the page shows (the probe's own animation frames)
    inputs: [],      // { type, at, handled, frames, latency }: latency from the input to the next frame shown after a game frame took it
    events: [],      // Event Timing: [name, start, duration] (input to the next frame presented), 16 ms and longer
    marks: [],       // [page ms, text] of console lines the test waits for
  };
  var raf = window.requestAnimationFrame.bind(window);
  var frames = function () { return window.Module && Module.framesRun || 0; };

  // The game's frames, however they are scheduled: the page's Module is wrapped as it is set, so
  // that each call of its postMainLoop (after every frame of the game's loop) is recorded.
  var module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: function () { return module; },
    set: function (value) {
      if (value && typeof value.postMainLoop === 'function' && !value.postMainLoop.probed) {
        var after = value.postMainLoop;
        value.postMainLoop = function () {
          var result = after.apply(this, arguments);
          probe.gameFrames.push(performance.now());
          return result;
        };
        value.postMainLoop.probed = true;
      }
      module = value;
    },
  });

  var load = window.__probeGpuLoad || 0, gl = null, program = null, rounds = null;
  function slowGraphics() {
    if (!load) return;
    if (!gl) {
      var canvas = document.createElement('canvas');
      canvas.width = canvas.height = 512;
      gl = canvas.getContext('webgl2');
      var shader = function (type, source) {
        var s = gl.createShader(type);
        gl.shaderSource(s, '#version 300 es\n' + source);
        gl.compileShader(s);
        return s;
      };
      program = gl.createProgram();
      gl.attachShader(program, shader(gl.VERTEX_SHADER,
        'void main() { vec2 p = vec2(float(gl_VertexID % 2), float(gl_VertexID / 2)) * 4.0 - 1.0; gl_Position = vec4(p, 0, 1); }'));
      gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
        'precision highp float; uniform int rounds; out vec4 colour;' +
        'void main() { vec2 p = gl_FragCoord.xy; float a = 0.0;' +
        '  for (int i = 0; i < rounds; i++) a = sin(a + p.x * 0.01) * cos(a + p.y * 0.013) + 0.1;' +
        '  colour = vec4(a, a, a, 1); }'));
      gl.linkProgram(program);
      rounds = gl.getUniformLocation(program, 'rounds');
    }
    gl.useProgram(program);
    gl.uniform1i(rounds, load);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
    gl.flush();
  }

  var waiting = [];
  function tick() {
    var now = performance.now();
    probe.shown.push(now);
    var ran = frames();
    waiting = waiting.filter(function (input) {
      if (ran <= input.frames) return true;
      input.latency = now - input.at;
      return false;
    });
    slowGraphics();
    raf(tick);
  }
  raf(tick);

  // An input's time is when the browser took it in (the event's time stamp), not when the page
  // got round to it: a page that lags behind must not hide it.
  ['keydown', 'pointerdown', 'touchstart', 'mousedown'].forEach(function (type) {
    window.addEventListener(type, function (event) {
      var input = { type: type, at: event.timeStamp, handled: performance.now(), frames: frames(), latency: null };
      probe.inputs.push(input);
      waiting.push(input);
    }, true);
  });
  if (window.PerformanceObserver) {
    try {
      new PerformanceObserver(function (list) {
        list.getEntries().forEach(function (e) { probe.events.push([e.name, e.startTime, e.duration]); });
      }).observe({ type: 'event', durationThreshold: 16, buffered: true });
    } catch (e) { /* a browser without Event Timing: the other measures stand */ }
  }

  // The page ms of the lines the test asks for (console lines reach the test only later).
  var marked = (window.__probeMarks || []).map(function (m) { return new RegExp(m); });
  ['log', 'info', 'warn', 'error'].forEach(function (level) {
    var original = console[level].bind(console);
    console[level] = function () {
      var text = Array.prototype.join.call(arguments, ' ');
      if (marked.some(function (m) { return m.test(text); })) probe.marks.push([performance.now(), text]);
      return original.apply(null, arguments);
    };
  });
})();
