// The page's side of the browser build: the canvas, input, sound, text pictures and storage.
// The C++ side (engine/web) calls the twq_* functions below; page events go back to it through
// the exported twq_on_* functions. Everything runs on the page's one thread.
mergeInto(LibraryManager.library, {
  $TWQ: {
    canvas: null,
    textCanvas: null,
    textContext: null,
    audio: null,       // {context, node} once a gesture has allowed sound
    audioWanted: false,
    quitting: false,
    storagePrefix: 'twirqs/',
    storedFolders: ['', 'replays'],
    // A file kept aside by the preference store (name.broken-SECONDS or name.broken-SECONDS-N).
    // (The library's objects are copied as data, so the pattern is made where it is used.)
    keptAside: function (name) { return /\.broken-(\d+)(?:-(\d+))?$/.exec(name); },
    keptAsideMax: 3,
    olderFirst: function (a, b) {
      var ma = TWQ.keptAside(a), mb = TWQ.keptAside(b);
      var ta = Number(ma[1]), tb = Number(mb[1]);
      if (ta !== tb) return ta - tb;
      return Number(ma[2] || 0) - Number(mb[2] || 0);
    },
    // Entries hold text as it is; a file that is not plain text (a NUL, bytes that are not UTF-8)
    // is kept whole as a NUL and its bytes in base64. Text never begins with a NUL, so the two
    // cannot be taken for each other.
    entryText: function (bytes) {
      var text = null;
      if (bytes.indexOf(0) === -1) {
        try { text = new TextDecoder('utf-8', {fatal: true}).decode(bytes); } catch (e) { text = null; }
      }
      if (text !== null) return text;
      var s = '';
      for (var i = 0; i < bytes.length; i += 0x8000)
        s += String.fromCharCode.apply(null, bytes.subarray(i, Math.min(bytes.length, i + 0x8000)));
      return '\u0000' + btoa(s);
    },
    entryBytes: function (value) {
      if (value.charCodeAt(0) !== 0) return value;
      try {
        var s = atob(value.substring(1));
        var bytes = new Uint8Array(s.length);
        for (var i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
        return bytes;
      } catch (e) {
        return value;  // not ours: kept as it stands
      }
    },
    // event.code to the engine's key numbers (USB usage numbers, as on the desktop).
    keys: (function () {
      var k = {Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44, Minus: 45, Equal: 46,
               Backquote: 53, Home: 74, PageUp: 75, Delete: 76, End: 77, PageDown: 78,
               ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82, NumpadEnter: 88,
               ControlLeft: 224, ShiftLeft: 225, AltLeft: 226, ControlRight: 228, ShiftRight: 229,
               AltRight: 230, BrowserBack: 270};
      for (var i = 0; i < 26; ++i) k['Key' + String.fromCharCode(65 + i)] = 4 + i;
      for (var d = 1; d <= 9; ++d) k['Digit' + d] = 29 + d;
      k.Digit0 = 39;
      for (var f = 1; f <= 12; ++f) k['F' + f] = 57 + f;
      return k;
    })(),
    // Keys the page would scroll or navigate with; the game takes them instead.
    swallow: {Space: 1, Enter: 1, NumpadEnter: 1, Escape: 1, ArrowUp: 1, ArrowDown: 1,
              ArrowLeft: 1, ArrowRight: 1, PageUp: 1, PageDown: 1, Home: 1, End: 1, Backspace: 1},

    // Browsers allow sound only after a gesture: the first touch, click or key starts it. A
    // blocked or missing audio output leaves the game silent and otherwise untouched.
    unlockAudio: function () {
      if (!TWQ.audioWanted) return;
      try {
        if (!TWQ.audio) {
          var Ctx = window.AudioContext || window.webkitAudioContext;
          if (!Ctx) return;
          var context = new Ctx({latencyHint: 'interactive'});
          // The mixer runs here, on the page's thread, between frames.
          var node = context.createScriptProcessor(2048, 0, 2);
          node.onaudioprocess = function (ev) {
            var left = ev.outputBuffer.getChannelData(0);
            var right = ev.outputBuffer.numberOfChannels > 1 ? ev.outputBuffer.getChannelData(1) : null;
            var n = left.length;
            var ptr = _twq_on_audio(n);
            if (!ptr) {
              left.fill(0);
              if (right) right.fill(0);
              return;
            }
            var base = ptr >> 2;
            var heap = HEAPF32;
            for (var i = 0; i < n; ++i) {
              left[i] = heap[base + 2 * i];
              if (right) right[i] = heap[base + 2 * i + 1];
            }
          };
          _twq_on_audio_rate(context.sampleRate);
          node.connect(context.destination);
          TWQ.audio = {context: context, node: node};
        }
        if (TWQ.audio.context.state !== 'running' && !document.hidden) {
          var p = TWQ.audio.context.resume();
          if (p && p.catch) p.catch(function () {});
        }
      } catch (e) {
        // No sound for this page; the game plays on.
      }
    },

    canvasPoint: function (ev) {
      var r = TWQ.canvas.getBoundingClientRect();
      return [ev.clientX - r.left, ev.clientY - r.top];
    },

    install: function () {
      var canvas = TWQ.canvas = document.getElementById('canvas');
      // The state hook for tests and tools: the same JSON as the scenario runner's dump.
      window.twirqs = {
        state: function () { return JSON.parse(UTF8ToString(_twq_state())); },
        autoplay: function (on) { _twq_set_autoplay(on ? 1 : 0); },
        // Watching a replay: {watching, ended, same, differences, error}.
        watching: function () { return JSON.parse(UTF8ToString(_twq_watching())); },
        // The last line the page showed (a link that could not be played), or ''.
        line: function () { var l = document.getElementById('line'); return l && !l.hidden ? l.textContent : ''; },
      };
      var down = -1;  // the pointer the game follows; others are ignored until it is up
      var pointer = function (kind, ev) {
        var p = TWQ.canvasPoint(ev);
        var touch = ev.pointerType === 'mouse' ? 0 : 1;
        _twq_on_pointer(kind, touch, ev.pointerId, p[0], p[1]);
      };
      canvas.addEventListener('pointerdown', function (ev) {
        TWQ.unlockAudio();
        if (!ev.isPrimary || (ev.pointerType === 'mouse' && ev.button !== 0) || down !== -1) return;
        ev.preventDefault();
        down = ev.pointerId;
        try { canvas.setPointerCapture(ev.pointerId); } catch (e) {}
        pointer(0, ev);
      });
      canvas.addEventListener('pointermove', function (ev) {
        if (down === ev.pointerId || (down === -1 && ev.pointerType === 'mouse')) pointer(2, ev);
      });
      var up = function (ev) {
        if (ev.pointerId !== down) return;
        down = -1;
        pointer(1, ev);
      };
      canvas.addEventListener('pointerup', up);
      canvas.addEventListener('pointercancel', up);
      // No scrolling, pinching, double-tap zoom, long-press menu or text selection on the page.
      var stop = function (ev) { ev.preventDefault(); };
      ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick', 'contextmenu', 'selectstart']
        .forEach(function (name) { document.addEventListener(name, stop, {passive: false}); });
      document.addEventListener('touchend', function () { TWQ.unlockAudio(); }, {passive: true});

      window.addEventListener('keydown', function (ev) {
        TWQ.unlockAudio();
        if (ev.ctrlKey || ev.metaKey || ev.altKey) return;  // the browser's own shortcuts
        if (TWQ.swallow[ev.code]) ev.preventDefault();
        if (ev.repeat) return;
        var code = TWQ.keys[ev.code];
        if (code) _twq_on_key(code);
      });

      // The back gesture (and the browser's back button) is the game's back key: an extra
      // history entry catches it and is put back each time, until the game quits.
      try {
        history.pushState({twirqs: 1}, '');
        window.addEventListener('popstate', function () {
          if (TWQ.quitting) return;
          history.pushState({twirqs: 1}, '');
          _twq_on_key(270);
        });
      } catch (e) {}

      // 1: hidden (focus lost and paused), 2: shown again, 3: the page is going away.
      document.addEventListener('visibilitychange', function () {
        if (document.hidden) {
          _twq_on_app(1);
          if (TWQ.audio) TWQ.audio.context.suspend().catch(function () {});
        } else {
          _twq_on_app(2);
          TWQ.unlockAudio();
        }
      });
      window.addEventListener('pagehide', function () { _twq_on_app(3); });
      // A held pointer's release may go elsewhere once the window has lost focus.
      window.addEventListener('blur', function () { _twq_on_app(4); });
    },
  },

  twq_page_install__deps: ['$TWQ'],
  twq_page_install: function (wantAudio) {
    TWQ.audioWanted = !!wantAudio;
    TWQ.install();
  },

  // Fits the drawing buffer to the canvas's size on screen times the device pixel ratio, so the
  // picture is sharp on dense screens. Writes css width, css height, pixel width, pixel height,
  // and the safe area's insets (top, right, bottom, left) in css pixels.
  twq_page_canvas_size__deps: ['$TWQ'],
  twq_page_canvas_size: function (out) {
    var c = TWQ.canvas;
    var dpr = window.devicePixelRatio || 1;
    var r = c.getBoundingClientRect();
    var w = Math.max(1, Math.round(r.width * dpr)), h = Math.max(1, Math.round(r.height * dpr));
    if (c.width !== w) c.width = w;
    if (c.height !== h) c.height = h;
    var o = out >> 2;
    HEAPF32[o] = r.width;
    HEAPF32[o + 1] = r.height;
    HEAPF32[o + 2] = w;
    HEAPF32[o + 3] = h;
    // The page's probe element has the insets as its padding (env(safe-area-inset-*)); its style
    // is read only when the page's size changed, as reading it costs a style pass.
    var key = r.width + 'x' + r.height + '@' + (screen.orientation ? screen.orientation.type : '');
    if (TWQ.insetKey !== key) {
      TWQ.insetKey = key;
      TWQ.insets = [0, 0, 0, 0];
      var probe = document.getElementById('safe-area');
      if (probe) {
        var st = getComputedStyle(probe);
        TWQ.insets = [st.paddingTop, st.paddingRight, st.paddingBottom, st.paddingLeft].map(function (v) {
          var n = parseFloat(v);
          return isFinite(n) && n > 0 ? n : 0;
        });
      }
    }
    for (var i = 0; i < 4; ++i) HEAPF32[o + 4 + i] = TWQ.insets[i];
  },

  twq_page_hidden: function () { return document.hidden ? 1 : 0; },

  // The first picture is on screen: the loading state goes.
  twq_page_shown: function () {
    window.twirqsFirstFrameMs = performance.now();
    var loading = document.getElementById('loading');
    if (loading) loading.remove();
    if (window.twirqsWaker) {
      window.twirqsWaker.terminate();
      window.twirqsWaker = null;
    }
  },

  twq_page_quit__deps: ['$TWQ'],
  twq_page_quit: function () {
    TWQ.quitting = true;
    if (TWQ.audio) TWQ.audio.context.close().catch(function () {});
    var note = document.getElementById('closed');
    if (note) note.hidden = false;
    try { history.go(-2); } catch (e) {}
  },

  twq_page_query__deps: ['malloc'],
  twq_page_query: function () {
    var q = location.search || '';
    var n = lengthBytesUTF8(q) + 1;
    var p = _malloc(n);
    if (p) stringToUTF8(q, p, n);
    return p;
  },

  twq_page_online: function () { return navigator.onLine === false ? 0 : 1; },

  // The desktop opens addresses by starting its launcher (xdg-open) with the address as the one
  // argument, after checking it is a plain https address. Here, starting "the launcher" opens that
  // address in a new tab; there is no process to wait for.
  posix_spawnp: function (pidPtr, file, actions, attrs, argv, envp) {
    var urlPtr = HEAP32[(argv >> 2) + 1];
    if (!urlPtr) return 22;  // EINVAL
    try {
      window.open(UTF8ToString(urlPtr), '_blank', 'noopener');
    } catch (e) {
      return 38;  // ENOSYS
    }
    if (pidPtr) HEAP32[pidPtr >> 2] = 0;
    return 0;
  },

  twq_page_copy_text: function (text) {
    try {
      if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
      navigator.clipboard.writeText(UTF8ToString(text)).catch(function () {});
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // Shares go to the system's share sheet where the browser has one, with the page's address
  // (the sheet answers later, past the frame: taking it is what counts); elsewhere the text and
  // the address are copied and the game says so. After a run of the player's own the address
  // carries its link, so it plays that run in the page.
  twq_page_share: function (text, link) {
    var t = UTF8ToString(text);
    // With the last run's link, the address plays that run.
    var packed = link ? UTF8ToString(link) : '';
    var url = location.origin + location.pathname + (packed ? '#run=' + packed : '');
    try {
      if (navigator.share && (!navigator.canShare || navigator.canShare({text: t, url: url}))) {
        navigator.share({title: 'Twirqs', text: t, url: url}).catch(function () {});
        return 1;
      }
      if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
      navigator.clipboard.writeText(t.indexOf(url) === -1 ? t + '\n' + url : t).catch(function () {});
      return 1;
    } catch (e) {
      return 0;
    }
  },

  twq_page_hash__deps: ['malloc'],
  twq_page_hash: function () {
    var h = location.hash || '';
    var n = lengthBytesUTF8(h) + 1;
    var p = _malloc(n);
    if (p) stringToUTF8(h, p, n);
    return p;
  },

  // A replay the game asked to watch: kept for the next load of this tab only, and taken once.
  twq_page_take_watch__deps: ['malloc'],
  twq_page_take_watch: function () {
    var file = '';
    try {
      file = sessionStorage.getItem('twirqs/watch') || '';
      sessionStorage.removeItem('twirqs/watch');
    } catch (e) {}
    var n = lengthBytesUTF8(file) + 1;
    var p = _malloc(n);
    if (p) stringToUTF8(file, p, n);
    return p;
  },

  // The page loads again to play it (the game's state is saved first, by the caller).
  twq_page_watch: function (filePtr) {
    try {
      sessionStorage.setItem('twirqs/watch', UTF8ToString(filePtr));
    } catch (e) {
      return 0;
    }
    setTimeout(function () { location.reload(); }, 0);
    return 1;
  },

  twq_page_leave_replay: function () {
    try { history.replaceState(null, '', location.pathname + location.search); } catch (e) {}
    setTimeout(function () { location.reload(); }, 0);
  },

  twq_page_line: function (textPtr) {
    var text = UTF8ToString(textPtr);
    var line = document.getElementById('line');
    if (!line) return;
    line.textContent = text;
    line.hidden = false;
    clearTimeout(line.twirqsTimer);
    line.twirqsTimer = setTimeout(function () { line.hidden = true; }, 8000);
  },

  // Only where the browser has it (phones); a desktop browser ignores it or lacks it.
  twq_page_vibrate: function (ms) {
    try {
      if (navigator.vibrate) navigator.vibrate(ms);
    } catch (e) {}
  },

  // Draws a text in white with the browser's fonts and uploads it into the bound texture.
  // Lines break at newlines only. outline > 0 draws only the ring around the glyphs, that wide.
  // Writes the picture's size; 0 when there is nothing to draw.
  twq_text_render__deps: ['$TWQ', '$GL'],
  twq_text_render: function (textPtr, length, px, outline, align, out) {
    var text = UTF8ToString(textPtr, length);
    if (!TWQ.textCanvas) {
      TWQ.textCanvas = document.createElement('canvas');
      TWQ.textContext = TWQ.textCanvas.getContext('2d', {willReadFrequently: false});
    }
    var c = TWQ.textCanvas, g = TWQ.textContext;
    // The desktop's face, then faces of the same cut that phones have.
    var font = 'bold ' + px + 'px "DejaVu Sans", Verdana, "Noto Sans", Roboto, "Helvetica Neue", Arial, sans-serif';
    g.font = font;
    var lines = text.split('\n');
    var m = g.measureText('Mg');
    var ascent = Math.ceil(m.fontBoundingBoxAscent || px * 0.93);
    var descent = Math.ceil(m.fontBoundingBoxDescent || px * 0.24);
    var lineHeight = ascent + descent;
    var widths = lines.map(function (l) { return g.measureText(l).width; });
    var width = Math.ceil(Math.max.apply(null, widths)) + 2 * outline;
    var height = lineHeight * lines.length + 2 * outline;
    if (width <= 2 * outline || height <= 0 || width > 4096 || height > 4096) return 0;
    c.width = width;
    c.height = height;
    g.font = font;  // resizing resets the context
    g.textBaseline = 'alphabetic';
    g.clearRect(0, 0, width, height);
    g.fillStyle = g.strokeStyle = '#ffffff';
    g.lineJoin = 'round';
    g.lineWidth = 2 * outline;
    for (var i = 0; i < lines.length; ++i) {
      var x = outline;
      if (align === 1) x = outline + (width - 2 * outline - widths[i]) / 2;
      else if (align === 2) x = width - outline - widths[i];
      var y = outline + i * lineHeight + ascent;
      if (outline > 0) g.strokeText(lines[i], x, y);
      else g.fillText(lines[i], x, y);
    }
    var gl = GL.currentContext.GLctx;
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, c);
    HEAP32[out >> 2] = width;
    HEAP32[(out >> 2) + 1] = height;
    return 1;
  },

  // The stored files of a folder are kept in the browser's storage, one entry per file, each
  // written whole: what was written before a tab closes is there the next time. Its replays
  // folder is kept the same way ('twirqs/replays/NAME'), after the files beside it, so settings
  // go first when the storage is short.
  twq_storage_load__deps: ['$TWQ'],
  twq_storage_load: function (dirPtr) {
    var dir = UTF8ToString(dirPtr);
    var count = 0;
    try {
      FS.mkdirTree(dir);
      var prefix = TWQ.storagePrefix;
      for (var i = 0; i < localStorage.length; ++i) {
        var key = localStorage.key(i);
        if (!key || key.lastIndexOf(prefix, 0) !== 0) continue;
        var path = key.substring(prefix.length).split('/');
        var folder = path.length === 2 ? path[0] : '';
        var name = path[path.length - 1];
        if (path.length > 2 || TWQ.storedFolders.indexOf(folder) === -1) continue;
        if (!name || name === '.' || name === '..') continue;
        var into = folder ? dir + '/' + folder : dir;
        if (folder) FS.mkdirTree(into);
        FS.writeFile(into + '/' + name, TWQ.entryBytes(localStorage.getItem(key)));
        ++count;
      }
    } catch (e) {
      return -1;
    }
    return count;
  },

  // 1: all kept; 0: the files beside the replays could not be kept (storage full or off); 2:
  // those are kept, but a replay did not fit (it stays for this visit).
  twq_storage_save__deps: ['$TWQ'],
  twq_storage_save: function (dirPtr) {
    var dir = UTF8ToString(dirPtr);
    var result = 1;
    try {
      var prefix = TWQ.storagePrefix;
      var names = {};
      TWQ.storedFolders.forEach(function (folder) {
        var from = folder ? dir + '/' + folder : dir;
        var files = [];
        try {
          files = FS.readdir(from).filter(function (name) {
            return name !== '.' && name !== '..' && FS.isFile(FS.stat(from + '/' + name).mode);
          });
        } catch (e) {
          return;  // no such folder yet
        }
        // Damaged files kept aside pile up, one for each damaged load: the newest few stay.
        var kept = files.filter(function (name) { return !!TWQ.keptAside(name); }).sort(TWQ.olderFirst);
        kept.slice(0, Math.max(0, kept.length - TWQ.keptAsideMax)).forEach(function (name) {
          try { FS.unlink(from + '/' + name); } catch (e) {}
          files.splice(files.indexOf(name), 1);
        });
        files.forEach(function (name) {
          var key = prefix + (folder ? folder + '/' : '') + name;
          names[key] = 1;
          var value = TWQ.entryText(FS.readFile(from + '/' + name));
          if (localStorage.getItem(key) === value) return;
          try {
            localStorage.setItem(key, value);
          } catch (e) {
            if (!folder) throw e;
            result = 2;  // full: this replay is kept for this visit only
            if (localStorage.getItem(key) !== null) names[key] = 1;
          }
        });
      });
      // Entries of files that are gone go last, after their successors are written.
      var gone = [];
      for (var i = 0; i < localStorage.length; ++i) {
        var key = localStorage.key(i);
        if (!key || key.lastIndexOf(prefix, 0) !== 0 || names[key]) continue;
        var path = key.substring(prefix.length).split('/');
        if (path.length === 1 || (path.length === 2 && TWQ.storedFolders.indexOf(path[0]) !== -1)) gone.push(key);
      }
      gone.forEach(function (key) { localStorage.removeItem(key); });
    } catch (e) {
      return 0;
    }
    return result;
  },
});
