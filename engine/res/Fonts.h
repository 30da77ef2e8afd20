#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open TrueType fonts by name and size. A name that is a font file in the content is used as it
// is; any other name (such as "Arial") is drawn with DejaVu Sans.
class Fonts {
public:
    static constexpr const char* kDefaultFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The one font registry of the process.
    static Fonts& getInstance();
    ~Fonts();

    // Null (logged once per file) when no font can be opened.
    TTF_Font* font(const std::string& name, int pointSize);

private:
    Fonts() = default;
    std::string pathFor(const std::string& name) const;

    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    std::set<std::string> reported_;
};

}  // namespace engine
