// The page around the game: input (pointer events for touch and mouse, the back key as Escape,
// Backspace, the mouse's back button or the browser's back), the lifecycle (visibilitychange:
// hidden is the background, visible the foreground), the uptime, and the shell's operations as
// the web allows them (prompts drawn in the page, rankings kept in the browser, tweets through
// Web Share or a link, a quiet strip where a phone shows its advert). Browser events are only
// queued here; the game's frame takes them (hosts/web/PageEvents.cpp).
var PlumvalePage = (function () {
  'use strict';
  var UPTIME_KEY = 'plumvale.uptime';
  var RANKINGS_KEY = 'plumvale.rankings';
  var FARMS = {1: 'Japan', 2: 'Zimbabwe', 3: 'Edo'};
  var KIND = {down: 0, move: 1, up: 2, cancel: 3, back: 4, hidden: 5, visible: 6, resize: 7,
              answer: 8};

  var events = [];
  var wakeHidden = null;  // called when an event is queued while frames are not running
  var page = {};

  function storageGet(key) {
    try {
      return window.localStorage.getItem(key);
    } catch (e) {
      return null;
    }
  }
  function storageSet(key, value) {
    try {
      window.localStorage.setItem(key, value);
      return true;
    } catch (e) {
      return false;
    }
  }

  // Uptime: what earlier pages of this browser counted, then this page's monotonic clock.
  var keptUptime = Math.max(0, Number(storageGet(UPTIME_KEY)) || 0);
  function uptimeSeconds() {
    return keptUptime + performance.now() / 1000;
  }
  function keepUptime() {
    var now = uptimeSeconds();
    if (now > (Number(storageGet(UPTIME_KEY)) || 0))
      storageSet(UPTIME_KEY, String(now));
  }

  function queue(kind, a, b, c) {
    events.push([kind, a || 0, b || 0, c || 0]);
    if (wakeHidden)
      wakeHidden();
  }
  function takeEvents(max) {
    return events.splice(0, max);
  }

  // --- prompts drawn in the page ---------------------------------------------------------------
  function layer() {
    var root = document.getElementById('plumvale-dialogs');
    if (!root) {
      root = document.createElement('div');
      root.id = 'plumvale-dialogs';
      document.body.appendChild(root);
    }
    return root;
  }
  // One prompt at a time, the others wait their turn. buttons: [{label, onChoose, href}].
  var prompts = [];
  function showNext() {
    var root = layer();
    if (root.firstChild || !prompts.length)
      return;
    var prompt = prompts.shift();
    var box = document.createElement('div');
    box.className = 'plumvale-dialog';
    box.setAttribute('role', 'dialog');
    var title = document.createElement('h2');
    title.textContent = prompt.title;
    var text = document.createElement('p');
    text.textContent = prompt.text;
    box.appendChild(title);
    box.appendChild(text);
    var row = document.createElement('div');
    row.className = 'plumvale-buttons';
    prompt.buttons.forEach(function (button) {
      var element = document.createElement(button.href ? 'a' : 'button');
      element.textContent = button.label;
      if (button.href) {
        element.href = button.href;
        element.target = '_blank';
        element.rel = 'noopener';
      }
      element.addEventListener('click', function () {
        root.removeChild(box);
        if (button.onChoose)
          button.onChoose();
        showNext();
      });
      row.appendChild(element);
    });
    box.appendChild(row);
    root.appendChild(box);
  }
  function prompt(title, text, buttons) {
    prompts.push({title: title, text: text, buttons: buttons});
    showNext();
  }
  function promptOpen() {
    var root = document.getElementById('plumvale-dialogs');
    return !!(root && root.firstChild);
  }

  function grouped(digits) {
    return digits.replace(/\B(?=(\d{3})+(?!\d))/g, ',');
  }
  function rankings() {
    try {
      var kept = JSON.parse(storageGet(RANKINGS_KEY) || '{}');
      return kept && typeof kept === 'object' ? kept : {};
    } catch (e) {
      return {};  // a damaged entry is replaced by the next report
    }
  }

  var shell = {
    tell: function (title, text) {
      prompt(title, text, [{label: 'OK'}]);
    },
    ask: function (title, text, yes, no, answerOnYes) {
      prompt(title, text, [{label: yes, onChoose: function () { queue(KIND.answer, answerOnYes); }},
                           {label: no}]);
    },
    // The best total of each farm, as decimal text (totals pass what a JS number holds).
    reportScore: function (score, farm) {
      if (!/^-?\d+$/.test(score))
        return;
      var kept = rankings();
      if (!(farm in kept) || BigInt(score) > BigInt(kept[farm])) {
        kept[farm] = score;
        storageSet(RANKINGS_KEY, JSON.stringify(kept));
      }
    },
    best: function (farm) {
      var kept = rankings();
      return farm in kept ? kept[farm] : null;
    },
    showRankings: function (farm) {
      var kept = rankings();
      var lines = Object.keys(FARMS).map(function (f) {
        return (Number(f) === farm ? '> ' : '  ') + FARMS[f] + ': ' +
               (f in kept ? grouped(kept[f]) : 'no total yet');
      });
      prompt('Plumvale best totals', lines.join('\n'), [{label: 'OK'}]);
    },
    // Web Share where the browser has it (with the picture when it may be shared), else a link.
    share: function (message, imagePath, farm) {
      var posted = function () { queue(KIND.answer, 1); };
      var dismissed = function () { queue(KIND.answer, 2); };
      if (navigator.share) {
        var data = {text: message};
        try {
          if (imagePath && page.module && page.module.FS) {
            var bytes = page.module.FS.readFile(imagePath);
            var type = /\.png$/i.test(imagePath) ? 'image/png' : 'image/jpeg';
            var file = new File([bytes], imagePath.split('/').pop(), {type: type});
            if (navigator.canShare && navigator.canShare({files: [file]}))
              data.files = [file];
          }
        } catch (e) {
          // No picture to share: the message goes alone.
        }
        navigator.share(data).then(posted, dismissed);
        return;
      }
      prompt('Share your ' + (FARMS[farm] || 'farm') + ' farm', message, [
        {label: 'Post', href: 'https://twitter.com/intent/tweet?text=' + encodeURIComponent(message),
         onChoose: posted},
        {label: 'Cancel', onChoose: dismissed},
      ]);
    },
    advertStrip: function (show) {
      var strip = document.getElementById('plumvale-advert');
      if (strip)
        strip.hidden = !show;
    },
  };

  // --- input and lifecycle ---------------------------------------------------------------------
  function attach(canvas, options) {
    options = options || {};
    page.module = options.module || null;
    var ids = new Map();
    var nextId = 0;
    canvas.style.touchAction = 'none';

    function framePoint(e) {
      var box = canvas.getBoundingClientRect();
      return [(e.clientX - box.left) * canvas.width / (box.width || 1),
              (e.clientY - box.top) * canvas.height / (box.height || 1)];
    }
    canvas.addEventListener('pointerdown', function (e) {
      if (e.pointerType === 'mouse' && e.button === 3) {
        queue(KIND.back);
        e.preventDefault();
        return;
      }
      if (e.pointerType === 'mouse' && e.button !== 0)
        return;
      if (promptOpen())
        return;
      var id = nextId++;
      ids.set(e.pointerId, id);
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch (ignored) {
      }
      var at = framePoint(e);
      queue(KIND.down, id, at[0], at[1]);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', function (e) {
      if (!ids.has(e.pointerId))
        return;
      var at = framePoint(e);
      queue(KIND.move, ids.get(e.pointerId), at[0], at[1]);
    });
    function ended(kind) {
      return function (e) {
        if (!ids.has(e.pointerId))
          return;
        var at = framePoint(e);
        queue(kind, ids.get(e.pointerId), at[0], at[1]);
        ids.delete(e.pointerId);
      };
    }
    canvas.addEventListener('pointerup', ended(KIND.up));
    canvas.addEventListener('pointercancel', ended(KIND.cancel));
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

    window.addEventListener('keydown', function (e) {
      var typing = e.target && /^(INPUT|TEXTAREA)$/.test(e.target.tagName);
      if (e.key === 'Escape' || (e.key === 'Backspace' && !typing)) {
        if (!e.repeat)
          queue(KIND.back);
        e.preventDefault();
      }
    });
    // The browser's back: one history entry of our own, put back after each use.
    history.pushState({plumvale: true}, '');
    window.addEventListener('popstate', function () {
      queue(KIND.back);
      history.pushState({plumvale: true}, '');
    });

    var hidden = document.visibilityState === 'hidden';
    function lifecycle() {
      var nowHidden = document.visibilityState === 'hidden';
      if (nowHidden === hidden)
        return;
      hidden = nowHidden;
      keepUptime();
      queue(nowHidden ? KIND.hidden : KIND.visible);
    }
    document.addEventListener('visibilitychange', lifecycle);
    window.addEventListener('pagehide', function () {
      keepUptime();
      if (!hidden) {
        hidden = true;
        queue(KIND.hidden);
      }
    });
    setInterval(keepUptime, 5000);

    function resize() {
      var ratio = window.devicePixelRatio || 1;
      var box = canvas.getBoundingClientRect();
      var width = Math.max(1, Math.round(box.width * ratio));
      var height = Math.max(1, Math.round(box.height * ratio));
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        queue(KIND.resize, width, height);
      }
    }
    window.addEventListener('resize', resize);
    resize();
  }

  // Frames stop while the page is hidden; the host sets this to take events then.
  function setHiddenPump(pump) {
    wakeHidden = pump;
  }

  return {
    attach: attach,
    takeEvents: takeEvents,
    uptimeSeconds: uptimeSeconds,
    keepUptime: keepUptime,
    setHiddenPump: setHiddenPump,
    shell: shell,
    prompt: prompt,
    KIND: KIND,
  };
})();
