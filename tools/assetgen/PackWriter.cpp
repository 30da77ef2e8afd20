/*
 * Turns a catalogue of pictures, sprite sheets and sound effects into files under one root folder.
 * The work runs in two parallel batches with a full stop between them: the first writes single
 * pictures and sounds and draws sheet frames into memory, the second copies those frames into
 * sheet textures and writes the frame lists. The manifest follows once both batches report no
 * error. Jobs write to separate slots of vectors sized beforehand, so they need no locks, but
 * those vectors must not change size while a batch runs.
 */
#include "tools/assetgen/PackWriter.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>

#include "tools/assetgen/Catalogue.h"
#include "tools/assetgen/Effects.h"
#include "tools/assetgen/FrameList.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/OggVorbis.h"
#include "tools/assetgen/PngFile.h"
#include "tools/assetgen/ShelfPacker.h"

namespace assetgen {

namespace {

constexpr int kSheetWidth = 1024;
constexpr int kSheetPadding = 2;

using Job = std::function<std::string()>;  // answers an error, or empty

// Runs every job once across the machine's cores; the results keep the jobs' order.
std::vector<std::string> runInParallel(const std::vector<Job>& jobs) {
    // Sized up front so that a worker writes only the slot of the job it claimed, and no two
    // threads touch the same string.
    std::vector<std::string> results(jobs.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic counter hands out an index once, so a thread with short jobs takes more of
        // them. With 3 jobs and 2 threads, one may run 0 and 2 while the other runs 1; both then
        // draw an index of 3 or more and stop. Jobs must report failure through their string,
        // since an exception leaving a thread ends the program.
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            results[i] = jobs[i]();
    };
    // hardware_concurrency answers 0 when the count is unknown, which the clamp turns into 1. The
    // calling thread works too, so 8 cores start 7 threads and 1 core starts none.
    unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < count; ++t)
        threads.emplace_back(worker);
    worker();
    // The workers refer to locals of this function, so they must have ended before it returns.
    for (std::thread& t : threads)
        t.join();
    return results;
}

// Owns one cairo surface. Copying is deleted because two owners would destroy it twice; this rules
// out moving as well, so a vector of these can be created at its final size but not grown.
struct Surface {
    cairo_surface_t* s = nullptr;
    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface() {
        if (s)
            cairo_surface_destroy(s);
    }
};

// Hands the surface to `out` at once, so an error return releases it too. `out` must come in
// empty, since a surface already there would be overwritten without being released.
std::string draw(const Picture& picture, const Fonts& fonts, Surface& out) {
    out.s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_t* cr = cairo_create(out.s);
    paint(cr, fonts, picture.recipe, picture.width, picture.height);
    // Cairo keeps the first error in the context, so one check after painting covers the drawing
    // calls before it. It has to be read before the context is destroyed.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(out.s);
    if (status != CAIRO_STATUS_SUCCESS) {
        return picture.name + ": " + cairo_status_to_string(status);
    }
    return {};
}

std::string savePng(cairo_surface_t* surface, const std::filesystem::path& path) {
    return writePng(surface, path.string());
}

// Index i means the same frame in `frames`, `sheet.frames` and `packing.places`; the three must
// have the same length and order.
std::string composeSheet(const Sheet& sheet, const std::vector<Surface>& frames,
                         const Packing& packing, const std::filesystem::path& images) {
    Surface texture;
    texture.s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packing.width, packing.height);
    cairo_t* cr = cairo_create(texture.s);
    // SOURCE replaces the target's pixels, alpha included, so soft frame edges reach the texture
    // unblended.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The offset puts the frame's own corner at its place: for a place at (100, 50), frame
        // pixel (3, 4) lands on (103, 54). The rectangle keeps the fill inside that place.
        cairo_set_source_surface(cr, frames[i].s, packing.places[i].x, packing.places[i].y);
        cairo_rectangle(cr, packing.places[i].x, packing.places[i].y, packing.places[i].width,
                        packing.places[i].height);
        cairo_fill(cr);
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        return std::string(sheet.names.texture) + ": " + cairo_status_to_string(status);
    }
    if (auto error = savePng(texture.s, images / sheet.names.texture); !error.empty())
        return error;
    std::vector<FrameEntry> entries;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        entries.push_back({sheet.frames[i].name, packing.places[i]});
    }
    if (!writeFrameList((images / sheet.names.plist).string(), entries, sheet.names.texture,
                        packing.width, packing.height)) {
        return "cannot write " + (images / sheet.names.plist).string();
    }
    return {};
}

std::vector<std::string> errorsOf(const std::vector<std::string>& results) {
    std::vector<std::string> errors;
    for (const std::string& r : results) {
        if (!r.empty())
            errors.push_back(r);
    }
    return errors;
}

}  // namespace

std::vector<std::string> writePack(const std::string& root, const Fonts& fonts) {
    namespace fs = std::filesystem;
    const Catalogue catalogue = buildCatalogue();
    // Checked before the disk is touched, so an incomplete catalogue leaves an existing pack as it
    // was.
    if (auto problems = missingNames(catalogue); !problems.empty())
        return problems;

    const fs::path base(root);
    const fs::path images = base / "images";
    const fs::path manifestPath = base / "manifest.txt";
    std::error_code ec;
    fs::create_directories(images, ec);
    // The second call would overwrite `ec`, so it runs only if the first succeeded.
    if (!ec)
        fs::create_directories(base / "sounds", ec);
    if (ec)
        return {"cannot create " + root + ": " + ec.message()};
    // An old manifest would vouch for a pack this run may not finish.
    fs::remove(manifestPath, ec);

    // Phase one: every picture and sound, and every frame drawn into memory.
    std::vector<Job> jobs;
    for (const Picture& picture : catalogue.pictures) {
        // The references stay valid because runInParallel joins its threads before this function
        // goes on.
        jobs.push_back([&picture, &fonts, &images]() -> std::string {
            Surface surface;
            if (auto error = draw(picture, fonts, surface); !error.empty())
                return error;
            return savePng(surface.s, images / picture.name);
        });
    }
    std::vector<std::vector<Surface>> frames(catalogue.sheets.size());
    for (std::size_t s = 0; s < catalogue.sheets.size(); ++s) {
        const Sheet& sheet = catalogue.sheets[s];
        // The final size is set before a job takes a reference to an element, as a later
        // reallocation would leave that reference dangling.
        frames[s] = std::vector<Surface>(sheet.frames.size());
        for (std::size_t f = 0; f < sheet.frames.size(); ++f) {
            Surface& target = frames[s][f];
            const Picture& frame = sheet.frames[f];
            jobs.push_back([&frame, &fonts, &target] { return draw(frame, fonts, target); });
        }
    }
    const std::vector<Effect> effects = synthesiseEffects();
    for (const Effect& effect : effects) {
        jobs.push_back([&effect, &base]() -> std::string {
            fs::path path = base / effect.path;
            if (!writeOggVorbis(path.string(), effect.samples, kSampleRate, path.stem().string())) {
                return "cannot write " + path.string();
            }
            return {};
        });
    }
    // The second batch reads the frames drawn here, so it cannot start until this one has ended
    // without errors.
    if (auto errors = errorsOf(runInParallel(jobs)); !errors.empty())
        return errors;

    // Phase two: pack and write the sheets.
    std::vector<Packing> packings;
    for (const Sheet& sheet : catalogue.sheets) {
        std::vector<Box> sizes;
        for (const Picture& f : sheet.frames)
            sizes.push_back({0, 0, f.width, f.height});
        packings.push_back(packShelves(sizes, kSheetWidth, kSheetPadding));
    }
    jobs.clear();
    for (std::size_t s = 0; s < catalogue.sheets.size(); ++s) {
        // `s` is captured by value because the loop changes it; the vectors are complete by now
        // and can be shared by reference.
        jobs.push_back(
            [&, s] { return composeSheet(catalogue.sheets[s], frames[s], packings[s], images); });
    }
    if (auto errors = errorsOf(runInParallel(jobs)); !errors.empty())
        return errors;

    Manifest manifest;
    for (const Picture& p : catalogue.pictures) {
        manifest.addPicture("images/" + p.name, p.width, p.height);
    }
    for (std::size_t s = 0; s < catalogue.sheets.size(); ++s) {
        const Sheet& sheet = catalogue.sheets[s];
        std::string plist = std::string("images/") + sheet.names.plist;
        manifest.addSheet(std::string("images/") + sheet.names.texture, packings[s].width,
                          packings[s].height, plist);
        for (const Picture& f : sheet.frames)
            manifest.addFrame(plist, f.name, f.width, f.height);
    }
    for (const Effect& e : effects)
        manifest.addSound(e.path, e.milliseconds());
    if (!manifest.write(manifestPath.string()))
        return {"cannot write " + manifestPath.string()};
    return {};
}

}  // namespace assetgen
