// The browser side of engine/audio/web/WebAudioEngine.cpp (an emscripten --js-library).
mergeInto(LibraryManager.library, {
  $PlumvaleAudio: {
    context: null,
    effects: {},   // path -> {buffer, failed, waiting: [ids to start once decoded]}
    playing: {},   // id -> AudioBufferSourceNode
    count: 0,
    nextId: 1,
    limit: 16,     // effects that can sound at once, as the native mixer's channels
    started: 0,    // sources started so far (the browser test reads it)
    start: function(effect, id) {
      var A = PlumvaleAudio;
      var source = A.context.createBufferSource();
      source.buffer = effect.buffer;
      source.connect(A.context.destination);
      source.onended = function() {
        if (A.playing[id]) {
          delete A.playing[id];
          A.count--;
        }
      };
      A.playing[id] = source;
      A.count++;
      A.started++;
      source.start();
    },
  },

  plumvale_audio_open__deps: ['$PlumvaleAudio'],
  plumvale_audio_open: function() {
    var A = PlumvaleAudio;
    var Context = typeof AudioContext !== 'undefined' ? AudioContext
                : (typeof webkitAudioContext !== 'undefined' ? webkitAudioContext : null);
    if (!Context)
      return 0;
    try {
      A.context = new Context();
    } catch (e) {
      return 0;
    }
    // Browsers start audio suspended until the player touches the page.
    var wake = function() {
      if (A.context && A.context.state === 'suspended' && !A.paused)
        A.context.resume();
    };
    ['pointerdown', 'keydown'].forEach(function(type) {
      window.addEventListener(type, wake, {capture: true});
    });
    return 1;
  },
  plumvale_audio_close__deps: ['$PlumvaleAudio'],
  plumvale_audio_close: function() {
    var A = PlumvaleAudio;
    if (A.context)
      A.context.close();
    A.context = null;
    A.effects = {};
    A.playing = {};
    A.count = 0;
  },

  plumvale_audio_load__deps: ['$PlumvaleAudio'],
  plumvale_audio_load: function(pathPtr, data, size) {
    var A = PlumvaleAudio;
    var path = UTF8ToString(pathPtr);
    var effect = {buffer: null, failed: false, waiting: []};
    A.effects[path] = effect;
    var bytes = HEAPU8.slice(data, data + size).buffer;
    var decoded = function(buffer) {
      if (A.effects[path] !== effect)
        return;  // unloaded meanwhile
      effect.buffer = buffer;
      effect.waiting.forEach(function(id) {
        if (A.count < A.limit)
          A.start(effect, id);
      });
      effect.waiting = [];
    };
    var failed = function(error) {
      effect.failed = true;
      effect.waiting = [];
      err('AudioEngine: effect ' + path + ' cannot be decoded (' + error + '); it stays silent');
    };
    try {
      var promise = A.context.decodeAudioData(bytes, decoded, failed);
      if (promise && promise.catch)
        promise.catch(function() {});
    } catch (e) {
      failed(e);
    }
  },

  // An id for the playing, or 0 when nothing will sound. An effect still being decoded starts
  // once it is.
  plumvale_audio_play__deps: ['$PlumvaleAudio'],
  plumvale_audio_play: function(pathPtr) {
    var A = PlumvaleAudio;
    var effect = A.effects[UTF8ToString(pathPtr)];
    if (!effect || effect.failed || A.count >= A.limit)
      return 0;
    var id = A.nextId++;
    if (effect.buffer)
      A.start(effect, id);
    else
      effect.waiting.push(id);
    return id;
  },

  plumvale_audio_pause__deps: ['$PlumvaleAudio'],
  plumvale_audio_pause: function(paused) {
    var A = PlumvaleAudio;
    A.paused = !!paused;
    if (paused)
      A.context.suspend();
    else
      A.context.resume();
  },

  plumvale_audio_stop_all__deps: ['$PlumvaleAudio'],
  plumvale_audio_stop_all: function() {
    var A = PlumvaleAudio;
    Object.keys(A.playing).forEach(function(id) {
      try {
        A.playing[id].stop();
      } catch (ignored) {
      }
    });
    A.playing = {};
    A.count = 0;
    Object.keys(A.effects).forEach(function(path) {
      A.effects[path].waiting = [];
    });
  },

  plumvale_audio_unload__deps: ['$PlumvaleAudio'],
  plumvale_audio_unload: function(pathPtr) {
    delete PlumvaleAudio.effects[UTF8ToString(pathPtr)];
  },
});
