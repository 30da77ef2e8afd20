// The browser side of engine/res/web/CanvasFontRasteriser.cpp (an emscripten --js-library): one
// line of text drawn in white on a 2D canvas, its coverage kept in alpha, on a picture the size
// of the text's box: the font's ascent and descent high, the advance wide (as SDL_ttf's).
mergeInto(LibraryManager.library, {
  $PlumvaleText: {
    canvas: null,
    ctx: null,
    families: {},  // font file path -> the family it was added to the page as, or '' if it failed
    drawn: null,   // the last text drawn: {width, height, pixels}
    error: '',

    context: function() {
      var T = PlumvaleText;
      if (!T.ctx) {
        T.canvas = typeof document !== 'undefined' ? document.createElement('canvas')
                 : new OffscreenCanvas(1, 1);
        T.ctx = T.canvas.getContext('2d', {willReadFrequently: true});
      }
      return T.ctx;
    },
    fontSet: function() {
      return typeof document !== 'undefined' ? document.fonts : self.fonts;
    },
    css: function(family, size) {
      return size + 'px ' + (family ? '"' + family + '", sans-serif' : 'sans-serif');
    },
    // Sets the canvas up for the text and measures its box; null (with T.error) when it cannot.
    box: function(textPtr, fontPathPtr, size) {
      var T = PlumvaleText;
      T.error = '';
      var ctx = T.context();
      if (!ctx) {
        T.error = 'the browser gives no canvas to draw text on';
        return null;
      }
      var family = fontPathPtr ? (T.families[UTF8ToString(fontPathPtr)] || '') : '';
      var font = T.css(family, size);
      var text = UTF8ToString(textPtr);
      // SDL_ttf kerns only from a font's old 'kern' table, which DejaVu Sans lacks; the canvas
      // would kern from GPOS and set "AV" narrower than the native label.
      var style = function() {
        ctx.font = font;
        ctx.fontKerning = 'none';
      };
      style();
      var m = ctx.measureText(text);
      // The line's box from the font's own ascent and descent, whatever the glyphs are.
      var box = {text: text, font: font, style: style,
                 ascent: Math.ceil(m.fontBoundingBoxAscent),
                 height: Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent),
                 left: Math.max(0, Math.ceil(m.actualBoundingBoxLeft)), advance: Math.round(m.width)};
      box.width = text.length ? Math.max(box.advance, Math.ceil(m.actualBoundingBoxRight)) + box.left : 0;
      if (!(box.height > 0)) {
        T.error = 'no line height for ' + font;
        return null;
      }
      return box;
    },
  },

  // Adds a font file's bytes to the page as a family of its own; 1 when the browser took it.
  // A face the browser is still parsing is waited for (Asyncify).
  plumvale_text_add_font__deps: ['$PlumvaleText'],
  plumvale_text_add_font: function(pathPtr, data, size) {
    var T = PlumvaleText;
    var face = null;
    var path = '';
    if (Asyncify.state === Asyncify.State.Normal) {
      path = UTF8ToString(pathPtr);
      if (path in T.families)
        return T.families[path] ? 1 : 0;
      var family = 'plumvale-font-' + Object.keys(T.families).length;
      T.families[path] = '';
      try {
        face = new FontFace(family, HEAPU8.slice(data, data + size).buffer);
      } catch (e) {
        console.warn('Plumvale: font ' + path + ' is not usable: ' + e);
        return 0;
      }
      var added = function() {
        T.fontSet().add(face);
        T.families[path] = family;
        return 1;
      };
      if (face.status === 'loaded')
        return added();
    }
    return Asyncify.handleSleep(function(wakeUp) {
      face.loaded.then(function() { wakeUp(added()); }, function(e) {
        console.warn('Plumvale: font ' + path + ' is not usable: ' + e);
        wakeUp(0);
      });
    });
  },

  // Draws the text in the family its font file was added as (none: the page's sans-serif); 1 when
  // drawn (plumvale_text_size and _take give the picture), 0 with plumvale_text_error's reason.
  plumvale_text_draw__deps: ['$PlumvaleText'],
  plumvale_text_draw: function(textPtr, fontPathPtr, size) {
    var T = PlumvaleText;
    T.drawn = null;
    var box = T.box(textPtr, fontPathPtr, size);
    if (!box)
      return 0;
    var width = box.width, height = box.height;
    if (width > 16384 || height > 16384) {
      T.error = 'a line of ' + width + ' x ' + height + ' is too large to draw';
      return 0;
    }
    var pixels = new Uint8Array(width * height * 4);
    if (width > 0) {
      T.canvas.width = width;
      T.canvas.height = height;
      box.style();  // a canvas forgets its state when resized
      var ctx = T.ctx;
      ctx.clearRect(0, 0, width, height);
      ctx.fillStyle = '#ffffff';
      ctx.textBaseline = 'alphabetic';
      ctx.fillText(box.text, box.left, box.ascent);
      var drawn = ctx.getImageData(0, 0, width, height).data;
      // White glyphs: only the coverage is the canvas's.
      for (var i = 0; i < pixels.length; i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        pixels[i + 3] = drawn[i + 3];
      }
    }
    T.drawn = {width: width, height: height, pixels: pixels};
    return 1;
  },
  // The width the text's picture would have and the font's line height, nothing drawn; 0 with
  // plumvale_text_error's reason when it cannot be measured.
  plumvale_text_measure__deps: ['$PlumvaleText'],
  plumvale_text_measure: function(textPtr, fontPathPtr, size, w, h) {
    var box = PlumvaleText.box(textPtr, fontPathPtr, size);
    if (!box)
      return 0;
    if (w)
      HEAP32[w >> 2] = box.width;
    if (h)
      HEAP32[h >> 2] = box.height;
    return 1;
  },
  plumvale_text_size__deps: ['$PlumvaleText'],
  plumvale_text_size: function(w, h) {
    var drawn = PlumvaleText.drawn;
    HEAP32[w >> 2] = drawn ? drawn.width : 0;
    HEAP32[h >> 2] = drawn ? drawn.height : 0;
  },
  plumvale_text_take__deps: ['$PlumvaleText'],
  plumvale_text_take: function(dst) {
    var T = PlumvaleText;
    if (T.drawn && dst)
      HEAPU8.set(T.drawn.pixels, dst);
    T.drawn = null;
  },
  plumvale_text_error__deps: ['$PlumvaleText'],
  plumvale_text_error: function() {
    var text = PlumvaleText.error;
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },
});
