// The page's half of the web platform layer: small functions the C++ side calls (see WebPage.h).
mergeInto(LibraryManager.library, {
  $TilecrestPage: {
    audio: null,
    sounds: {},      // path -> AudioBuffer, or null while it decodes
    volume: 1,
    nextSoundId: 1,
    backPresses: 0,
    framesDrawn: 0,
    // A short line over the bottom of the game (index.html draws it).
    showNotice: function (text) {
      if (Module.onNotice) Module.onNotice(text);
    },
    // Decodes the sound file at `path` once, for later plays. The sounds reach the file system at the
    // first gesture (content_loader.js), and are decoded then.
    decodeSound: function (path) {
      if (path in TilecrestPage.sounds) return;
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (error) {
        if (!Module.tilecrestSoundsPending) console.warn('Missing sound ' + path);
        return;
      }
      // Only now: making the audio context costs tens of milliseconds.
      var context = TilecrestPage.audioContext();
      if (!context) return;
      TilecrestPage.sounds[path] = null;
      // decodeAudioData takes the buffer over: hand it a copy of the file's bytes.
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      context.decodeAudioData(copy, function (buffer) {
        TilecrestPage.sounds[path] = buffer;
      }, function () {
        console.warn('Cannot decode sound ' + path);
      });
    },
    // The keys keyboard play knows, as engine::KeyPress::Code numbers them; null for any other.
    keyPress: function (event) {
      if (event.altKey || event.ctrlKey || event.metaKey) return null;
      var codes = { Tab: 0, ArrowUp: 1, ArrowDown: 2, ArrowLeft: 3, ArrowRight: 4, Enter: 5, ' ': 6,
                    Backspace: 7, Escape: 8, GoBack: 8, BrowserBack: 8 };
      if (event.key in codes) return { code: codes[event.key], character: 0 };
      if (event.key === '?' || /^[a-zA-Z]$/.test(event.key))
        return { code: 9, character: event.key.toUpperCase().charCodeAt(0) };
      return null;
    },
    // The page's hidden buttons, one per control of the screen on top, in the game's focus order.
    controls: [],
    setControls: function (list) {
      var box = document.getElementById('controls');
      if (!box) return;
      var hadFocus = box.contains(document.activeElement);
      var sameScreen = list.length === TilecrestPage.controls.length && list.every(function (control, i) {
        return control.label === TilecrestPage.controls[i].label;
      });
      TilecrestPage.controls = list;
      if (sameScreen) {
        list.forEach(function (control, i) {
          var button = box.children[i];
          button.disabled = !control.enabled;
          if ('on' in control) button.setAttribute('aria-pressed', control.on ? 'true' : 'false');
        });
        return;
      }
      box.textContent = '';
      list.forEach(function (control, i) {
        var button = document.createElement('button');
        button.type = 'button';
        button.textContent = control.label;
        button.disabled = !control.enabled;
        if ('on' in control) button.setAttribute('aria-pressed', control.on ? 'true' : 'false');
        button.addEventListener('focus', function () { _tilecrest_focus_control(i); });
        button.addEventListener('click', function () {
          // A key the game has just used must not press twice.
          if (performance.now() - TilecrestPage.keyUsedAt < 300) return;
          _tilecrest_press_control(i);
        });
        box.appendChild(button);
      });
      // A keyboard player on the last screen's buttons goes on from this one's main action.
      if (hadFocus) {
        var main = list.findIndex(function (control) { return control.main && control.enabled; });
        var first = list.findIndex(function (control) { return control.enabled; });
        var target = box.children[main >= 0 ? main : first];
        if (target) target.focus();
      }
    },
    // The page's focus follows the game's focus ring.
    followFocus: function () {
      var box = document.getElementById('controls');
      var at = _tilecrest_focused_control();
      if (box && at >= 0 && box.children[at] && document.activeElement !== box.children[at])
        box.children[at].focus();
    },
    keyUsedAt: -1000,
    audioContext: function () {
      if (!TilecrestPage.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        TilecrestPage.audio = new Context();
        TilecrestPage.restAudioSoon();
      }
      return TilecrestPage.audio;
    },
    // A running audio context keeps the browser's audio service mixing silence about a hundred times a
    // second: it is suspended once nothing has played for a while, and resumed by the next sound or
    // gesture.
    audioQuietMilliseconds: 2000,
    soundsPlaying: 0,
    audioResting: false,
    audioRestTimer: 0,
    restAudioSoon: function () {
      clearTimeout(TilecrestPage.audioRestTimer);
      TilecrestPage.audioRestTimer = setTimeout(function () {
        var context = TilecrestPage.audio;
        if (!context || TilecrestPage.soundsPlaying > 0 || context.state !== 'running') return;
        TilecrestPage.audioResting = true;
        context.suspend().catch(function () {});
      }, TilecrestPage.audioQuietMilliseconds);
    },
    // Resumes the context; within a gesture this is also what first unlocks sound on phones.
    resumeAudio: function (context) {
      // Asked even of a context that still runs: a suspend asked for may not have taken effect yet.
      TilecrestPage.audioResting = false;
      context.resume().catch(function () {});
      if (TilecrestPage.soundsPlaying === 0) TilecrestPage.restAudioSoon();
    },
  },

  js_audio_preload__deps: ['$TilecrestPage'],
  js_audio_preload: function (pathPtr) {
    TilecrestPage.decodeSound(UTF8ToString(pathPtr));
  },

  js_audio_play__deps: ['$TilecrestPage', 'js_audio_preload'],
  js_audio_play: function (pathPtr, loop, pitch, pan, gain) {
    var path = UTF8ToString(pathPtr);
    var context = TilecrestPage.audioContext();
    if (!context) return 0;
    var buffer = TilecrestPage.sounds[path];
    if (!buffer) {
      _js_audio_preload(pathPtr);
      return 0;
    }
    // A context rested by the page plays again at once (a source started while it resumes sounds as soon
    // as it runs); one no gesture has unlocked yet stays silent rather than keep sounds for later.
    if (TilecrestPage.audioResting) TilecrestPage.resumeAudio(context);
    else if (context.state !== 'running') return 0;
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.loop = !!loop;
    source.playbackRate.value = pitch;
    var level = context.createGain();
    level.gain.value = gain * TilecrestPage.volume;
    var node = source.connect(level);
    if (context.createStereoPanner) {
      var panner = context.createStereoPanner();
      panner.pan.value = Math.max(-1, Math.min(1, pan));
      node = node.connect(panner);
    }
    node.connect(context.destination);
    TilecrestPage.soundsPlaying++;
    clearTimeout(TilecrestPage.audioRestTimer);
    source.onended = function () {
      if (--TilecrestPage.soundsPlaying === 0) TilecrestPage.restAudioSoon();
    };
    source.start();
    return TilecrestPage.nextSoundId++;
  },

  js_audio_set_volume__deps: ['$TilecrestPage'],
  js_audio_set_volume: function (volume) {
    TilecrestPage.volume = Math.max(0, Math.min(1, volume));
  },

  js_open_link__deps: ['$TilecrestPage'],
  js_open_link: function (urlPtr) {
    var url = UTF8ToString(urlPtr);
    var cannotOpen = /^mailto:/i.test(url) ? 'No mail program could be opened from this browser.'
                                            : 'The link could not be opened in a new tab.';
    // Only web and mail links leave the page.
    if (!/^(https?:|mailto:)/i.test(url)) {
      console.warn('Not opening ' + url);
      TilecrestPage.showNotice(cannotOpen);
      return;
    }
    // Opened without "noopener", which would hide whether a tab opened at all (a pop-up blocker, an
    // embedded view), and cut from this page at once instead.
    var opened = null;
    try {
      opened = window.open(url, '_blank');
    } catch (error) {
      console.warn('Cannot open ' + url + ': ' + error);
    }
    if (opened) opened.opener = null;
    else TilecrestPage.showNotice(cannotOpen);
  },

  js_share_text__deps: ['$TilecrestPage'],
  js_share_text: function (textPtr) {
    var text = UTF8ToString(textPtr);
    if (navigator.share) {
      // A closed sheet is the player's choice, not a failure.
      navigator.share({ text: text }).catch(function (error) { console.info('Share: ' + error); });
      return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function () {
        TilecrestPage.showNotice('The text could not be copied in this browser.');
      });
    } else {
      TilecrestPage.showNotice('The text could not be copied in this browser.');
    }
    return 0;
  },

  js_canvas_left: function () {
    return Module.canvas.getBoundingClientRect().left;
  },
  js_canvas_top: function () {
    return Module.canvas.getBoundingClientRect().top;
  },

  js_page_install__deps: ['$TilecrestPage'],
  js_page_install: function () {
    // Browsers start sound only from a user's gesture; resuming on every one also recovers from a
    // context the system suspended.
    var onGesture = function () {
      var context = TilecrestPage.audioContext();
      if (context) TilecrestPage.resumeAudio(context);
      // A history entry to step back from, so the browser's back gesture comes to the game.
      if (!TilecrestPage.historyArmed) {
        TilecrestPage.historyArmed = true;
        history.pushState({ tilecrest: true }, '');
      }
    };
    ['pointerup', 'touchend', 'mouseup', 'keydown'].forEach(function (type) {
      window.addEventListener(type, onGesture, true);
    });
    // The game's loop sleeps on a still screen: whatever it must answer wakes it first (listened to
    // before the game's own handlers, on the way down to the canvas).
    var wake = function () {
      if (Module._tilecrest_wake) Module._tilecrest_wake();
    };
    ['pointerdown', 'pointerup', 'touchstart', 'touchmove', 'touchend', 'touchcancel', 'mousedown', 'mouseup',
     'keydown', 'keyup', 'click', 'popstate', 'resize', 'focus'].forEach(function (type) {
      window.addEventListener(type, wake, true);
    });
    window.addEventListener('pointermove', function (event) {
      if (event.buttons) wake();
    }, true);
    Module.onSoundFilesArrived = function (paths) { paths.forEach(TilecrestPage.decodeSound); };
    window.addEventListener('popstate', function () {
      TilecrestPage.backPresses++;
      history.pushState({ tilecrest: true }, '');
    });
    window.addEventListener('keydown', function (event) {
      var press = TilecrestPage.keyPress(event);
      if (press === null) return;
      // Tab from a hidden button is the browser's: it walks them, and their focus moves the game's
      // ring. The first Tab goes to the game, which starts on the screen's main action.
      var box = document.getElementById('controls');
      if (press.code === 0 && box && box.contains(document.activeElement)) return;
      if (_tilecrest_key(press.code, event.shiftKey ? 1 : 0, press.character)) {
        TilecrestPage.keyUsedAt = performance.now();
        event.preventDefault();
        TilecrestPage.followFocus();
      } else if (press.code === 8) {
        // An Escape the game did not use (no trace to drop) is the back key.
        TilecrestPage.backPresses++;
        event.preventDefault();
      }
    });
  },

  js_take_back_presses__deps: ['$TilecrestPage'],
  js_take_back_presses: function () {
    var presses = TilecrestPage.backPresses;
    TilecrestPage.backPresses = 0;
    return presses;
  },

  js_read_saved_games: function () {
    Module.savedGames.load(function (error) {
      if (error) console.error('Cannot read the saved games kept in this browser: ' + error);
      Module._tilecrest_saved_games_read(error ? 0 : 1);
    });
  },

  js_store_sync: function () {
    Module.savedGames.save();
  },

  js_read_start_content: function () {
    TilecrestContent.restOfStart().then(function (files) {
      TilecrestContent.store(files);
      Module._tilecrest_start_content_arrived();
    }).catch(function (error) {
      if (Module.onFailure) Module.onFailure('the game\'s content could not be fetched (' + error.message + ')');
    });
  },

  js_launch_finished: function () {
    Module.launchFinished = true;
  },

  js_frame_drawn__deps: ['$TilecrestPage'],
  js_frame_drawn: function () {
    if (TilecrestPage.framesDrawn++ > 0) return;
    if (Module.tilecrestFirstFrameDrawn) Module.tilecrestFirstFrameDrawn();
    if (Module.onFirstFrame) Module.onFirstFrame();
  },

  js_show_failure: function (messagePtr) {
    if (Module.onFailure) Module.onFailure(UTF8ToString(messagePtr));
  },

  js_show_notice__deps: ['$TilecrestPage'],
  js_show_notice: function (messagePtr) {
    TilecrestPage.showNotice(UTF8ToString(messagePtr));
  },

  js_vibrate: function (milliseconds) {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
  },

  js_announce: function (textPtr) {
    if (Module.onAnnounce) Module.onAnnounce(UTF8ToString(textPtr));
  },

  js_set_controls__deps: ['$TilecrestPage'],
  js_set_controls: function (jsonPtr) {
    TilecrestPage.setControls(JSON.parse(UTF8ToString(jsonPtr)));
  },

  js_fetch_asset_group: function (groupPtr, request) {
    var group = UTF8ToString(groupPtr);
    TilecrestContent.fetchGroup(group).then(function () {
      return 1;
    }, function (error) {
      console.warn('Cannot fetch ' + group + ': ' + error.message);
      return 0;
    }).then(function (here) {
      _tilecrest_asset_group_arrived(request, here);
    });
  },

  js_prefers_reduced_motion: function () {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
  },
});
