// The browser side of engine/res/web/BrowserImageDecoder.cpp and BrowserImageEncoder.cpp (an
// emscripten --js-library). Pictures are decoded by the browser (createImageBitmap) in the order
// the engine sizes them, a few at a time, and read back exactly through a WebGL texture of the
// decoder's own; PNGs are written from a WebGL canvas of straight alpha. A 2D canvas keeps
// premultiplied pixels, which loses translucent colours both ways.
mergeInto(LibraryManager.library, {
  $PlumvaleImages: {
    jobs: {},     // path -> {state: 'queued'|'decoding'|'done'|'failed', bytes, width, height,
                  //          pixels, error, waiting: [callbacks run once it is done or failed]}
    queue: [],    // paths still to decode, in the order they were asked for
    running: 0,
    limit: 4,     // decodes in flight at once: enough to keep the browser busy, few pixels held
    gl: null,
    warned: false,
    waits: 0,     // how often the engine had to wait for a decode (the browser test reads it)
    writer: null,  // the PNG writer's WebGL canvas
    encoded: null,
    encodeError: '',

    utf8: function(text) {
      var size = lengthBytesUTF8(text) + 1;
      var ptr = _malloc(size);
      stringToUTF8(text, ptr, size);
      return ptr;
    },
    reason: function(what, error) {
      return what + (error ? ': ' + (error.message ? error.message : String(error)) : '');
    },

    // The decoder's WebGL context; null where the browser has none.
    context: function() {
      var I = PlumvaleImages;
      if (I.gl && !I.gl.isContextLost())
        return I.gl;
      I.gl = null;
      var canvas = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(1, 1)
                 : (typeof document !== 'undefined' ? document.createElement('canvas') : null);
      if (!canvas)
        return null;
      var gl = canvas.getContext('webgl', {alpha: true, premultipliedAlpha: false,
                                           antialias: false, depth: false, stencil: false});
      if (!gl)
        return null;
      I.texture = gl.createTexture();
      I.framebuffer = gl.createFramebuffer();
      gl.bindTexture(gl.TEXTURE_2D, I.texture);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      // The file's own bytes: no premultiply, no colour-space or gamma change, top row first.
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
      gl.pixelStorei(gl.PACK_ALIGNMENT, 4);
      I.maxSide = Math.min(gl.getParameter(gl.MAX_TEXTURE_SIZE),
                           gl.getParameter(gl.MAX_RENDERBUFFER_SIZE));
      I.gl = gl;
      return gl;
    },

    // The bitmap's straight-alpha RGBA rows, top row first.
    readBack: function(bitmap) {
      var I = PlumvaleImages;
      var w = bitmap.width, h = bitmap.height;
      var gl = I.context();
      if (!gl)
        return I.readBackFrom2d(bitmap);
      if (w > I.maxSide || h > I.maxSide)
        throw new Error(w + ' x ' + h + ' is larger than this browser\'s textures');
      gl.bindTexture(gl.TEXTURE_2D, I.texture);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
      gl.bindFramebuffer(gl.FRAMEBUFFER, I.framebuffer);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, I.texture, 0);
      var pixels = null;
      if (gl.checkFramebufferStatus(gl.FRAMEBUFFER) === gl.FRAMEBUFFER_COMPLETE) {
        pixels = new Uint8Array(w * h * 4);
        gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      }
      var error = gl.getError();
      // The texture is only a way through: its memory is given back at once.
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      if (!pixels || error !== gl.NO_ERROR)
        throw new Error('WebGL could not read the pixels back (error ' + error + ')');
      return pixels;
    },
    // Only where there is no WebGL: a 2D canvas rounds translucent colours through premultiplied
    // alpha, which is better than no picture.
    readBackFrom2d: function(bitmap) {
      var I = PlumvaleImages;
      if (!I.warned) {
        I.warned = true;
        console.warn('Plumvale: no WebGL to read pictures back; translucent colours may be off by a little');
      }
      var canvas = typeof OffscreenCanvas !== 'undefined'
                 ? new OffscreenCanvas(bitmap.width, bitmap.height) : document.createElement('canvas');
      canvas.width = bitmap.width;
      canvas.height = bitmap.height;
      var ctx = canvas.getContext('2d');
      if (!ctx)
        throw new Error('the browser gives no canvas to read the pixels from');
      ctx.drawImage(bitmap, 0, 0);
      return new Uint8Array(ctx.getImageData(0, 0, bitmap.width, bitmap.height).data.buffer);
    },

    // A canvas holding the straight-alpha pixels as they are, drawn by WebGL (a 2D canvas keeps
    // premultiplied pixels, and its PNG would lose translucent colours); null without WebGL or
    // for a picture larger than its textures.
    writerCanvas: function(rgba, w, h) {
      var I = PlumvaleImages;
      var W = I.writer;
      if (!W || W.gl.isContextLost()) {
        W = I.writer = null;
        var canvas = document.createElement('canvas');
        var gl = canvas.getContext('webgl', {alpha: true, premultipliedAlpha: false,
                                             preserveDrawingBuffer: true, antialias: false,
                                             depth: false, stencil: false});
        if (!gl)
          return null;
        var shader = function(type, source) {
          var s = gl.createShader(type);
          gl.shaderSource(s, source);
          gl.compileShader(s);
          return s;
        };
        var program = gl.createProgram();
        gl.attachShader(program, shader(gl.VERTEX_SHADER,
            'attribute vec2 p; void main() { gl_Position = vec4(p, 0.0, 1.0); }'));
        // Each pixel takes its own texel: the canvas's top row is the picture's first.
        gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
            '#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\n' +
            'precision mediump float;\n#endif\nuniform sampler2D picture; uniform vec2 size;\n' +
            'void main() { gl_FragColor = texture2D(picture, ' +
            'vec2(gl_FragCoord.x, size.y - gl_FragCoord.y) / size); }'));
        gl.linkProgram(program);
        if (!gl.getProgramParameter(program, gl.LINK_STATUS))
          return null;
        gl.useProgram(program);
        gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
        gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
        var at = gl.getAttribLocation(program, 'p');
        gl.enableVertexAttribArray(at);
        gl.vertexAttribPointer(at, 2, gl.FLOAT, false, 0, 0);
        gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
        gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
        gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
        gl.pixelStorei(gl.UNPACK_ALIGNMENT, 4);
        gl.disable(gl.BLEND);
        var dims = gl.getParameter(gl.MAX_VIEWPORT_DIMS);
        W = I.writer = {canvas: canvas, gl: gl, size: gl.getUniformLocation(program, 'size'),
                        maxSide: Math.min(gl.getParameter(gl.MAX_TEXTURE_SIZE), dims[0], dims[1])};
      }
      if (w > W.maxSide || h > W.maxSide)
        return null;
      var gl = W.gl;
      W.canvas.width = w;
      W.canvas.height = h;
      gl.viewport(0, 0, w, h);
      gl.uniform2f(W.size, w, h);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
      // Only the canvas keeps the pixels; the texture's memory is given back.
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      return gl.getError() === gl.NO_ERROR ? W.canvas : null;
    },

    settle: function(job) {
      var waiting = job.waiting;
      job.waiting = [];
      waiting.forEach(function(callback) { callback(); });
    },
    run: function(job) {
      var I = PlumvaleImages;
      job.state = 'decoding';
      I.running++;
      var blob = new Blob([job.bytes]);
      job.bytes = null;
      // The next decodes start before the engine is woken: its frame then runs from here.
      var finish = function() {
        I.running--;
        I.pump();
        I.settle(job);
      };
      var failed = function(what, error) {
        job.state = 'failed';
        job.error = I.reason(what, error);
        finish();
      };
      var decoding;
      try {
        decoding = createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
      } catch (e) {
        failed('the browser cannot decode pictures', e);
        return;
      }
      decoding.then(function(bitmap) {
        var error = null;
        try {
          job.pixels = I.readBack(bitmap);
          job.width = bitmap.width;
          job.height = bitmap.height;
        } catch (e) {
          error = e;
        }
        bitmap.close();
        // Outside the try: waking the engine runs the rest of its frame from here, and nothing
        // it throws is this picture's failure.
        if (error) {
          failed('the picture cannot be read back', error);
        } else {
          job.state = 'done';
          finish();
        }
      }, function(error) {
        failed('the browser cannot decode it', error);
      });
    },
    pump: function() {
      var I = PlumvaleImages;
      while (I.running < I.limit && I.queue.length) {
        var job = I.jobs[I.queue.shift()];
        if (job && job.state === 'queued')
          I.run(job);
      }
    },
  },

  // Queues the file's bytes for decoding (replacing an earlier job of the same path: the file
  // may have been written again since).
  plumvale_image_start__deps: ['$PlumvaleImages'],
  plumvale_image_start: function(pathPtr, data, size) {
    var I = PlumvaleImages;
    var path = UTF8ToString(pathPtr);
    I.jobs[path] = {state: 'queued', bytes: HEAPU8.slice(data, data + size), width: 0, height: 0,
                    pixels: null, error: '', waiting: []};
    I.queue.push(path);
    I.pump();
  },

  // 1: decoded, 0: failed (plumvale_image_error says why), -1: never started. Waits (Asyncify)
  // while the picture is queued or decoding, and puts a queued one first.
  plumvale_image_wait__deps: ['$PlumvaleImages'],
  plumvale_image_wait: function(pathPtr) {
    var I = PlumvaleImages;
    var answer = function(job) { return job.state === 'done' ? 1 : 0; };
    var job = null;
    if (Asyncify.state === Asyncify.State.Normal) {
      job = I.jobs[UTF8ToString(pathPtr)];
      if (!job)
        return -1;
      if (job.state === 'done' || job.state === 'failed')
        return answer(job);
      I.waits++;
    }
    return Asyncify.handleSleep(function(wakeUp) {
      job.waiting.push(function() { wakeUp(answer(job)); });
      if (job.state === 'queued')
        I.run(job);
    });
  },

  plumvale_image_size__deps: ['$PlumvaleImages'],
  plumvale_image_size: function(pathPtr, w, h) {
    var job = PlumvaleImages.jobs[UTF8ToString(pathPtr)];
    HEAP32[w >> 2] = job ? job.width : 0;
    HEAP32[h >> 2] = job ? job.height : 0;
  },

  // Copies a decoded picture's pixels into the engine and forgets them here.
  plumvale_image_take__deps: ['$PlumvaleImages'],
  plumvale_image_take: function(pathPtr, dst) {
    var I = PlumvaleImages;
    var path = UTF8ToString(pathPtr);
    var job = I.jobs[path];
    if (job && job.pixels && dst)
      HEAPU8.set(job.pixels, dst);
    delete I.jobs[path];
  },

  // The reason a picture failed (the caller frees it); forgets the failed job.
  plumvale_image_error__deps: ['$PlumvaleImages'],
  plumvale_image_error: function(pathPtr) {
    var I = PlumvaleImages;
    var path = UTF8ToString(pathPtr);
    var job = I.jobs[path];
    delete I.jobs[path];
    return I.utf8(job && job.error ? job.error : 'the picture was not decoded');
  },

  // Encodes straight-alpha RGBA rows as PNG (jpeg 0) or JPEG (jpeg 1, quality 1..100) through a
  // canvas; the bytes' length, or -1 (plumvale_image_encode_error says why).
  plumvale_image_encode__deps: ['$PlumvaleImages'],
  plumvale_image_encode: function(pixels, w, h, jpeg, quality) {
    var I = PlumvaleImages;
    I.encoded = null;
    I.encodeError = '';
    var fail = function(what, error) {
      I.encodeError = I.reason(what, error);
      return -1;
    };
    if (typeof document === 'undefined')
      return fail('no page to draw the picture on');
    var type = jpeg ? 'image/jpeg' : 'image/png';
    var url;
    try {
      var rgba = HEAPU8.slice(pixels, pixels + w * h * 4);
      // A JPEG has no alpha: its colours are the picture's own, as a native writer drops the
      // alpha (a canvas would darken translucent pixels against black instead).
      if (jpeg)
        for (var i = 3; i < rgba.length; i += 4)
          rgba[i] = 255;
      var canvas = jpeg ? null : I.writerCanvas(rgba, w, h);
      if (!canvas) {
        canvas = document.createElement('canvas');
        canvas.width = w;
        canvas.height = h;
        var ctx = canvas.getContext('2d');
        if (!ctx)
          return fail('the browser gives no canvas of ' + w + ' x ' + h);
        ctx.putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), w, h), 0, 0);
      }
      url = canvas.toDataURL(type, quality / 100);
    } catch (e) {
      return fail('the canvas cannot encode it', e);
    }
    var prefix = 'data:' + type + ';base64,';
    if (url.slice(0, prefix.length) !== prefix)
      return fail('the browser does not write ' + type + ' of ' + w + ' x ' + h);
    var text = atob(url.slice(prefix.length));
    var bytes = new Uint8Array(text.length);
    for (var j = 0; j < text.length; j++)
      bytes[j] = text.charCodeAt(j);
    I.encoded = bytes;
    return bytes.length;
  },
  plumvale_image_encoded_take__deps: ['$PlumvaleImages'],
  plumvale_image_encoded_take: function(dst) {
    var I = PlumvaleImages;
    if (I.encoded)
      HEAPU8.set(I.encoded, dst);
    I.encoded = null;
  },
  plumvale_image_encode_error__deps: ['$PlumvaleImages'],
  plumvale_image_encode_error: function() {
    return PlumvaleImages.utf8(PlumvaleImages.encodeError);
  },
});
