/*
 * Plans the PNG files of all pictures, once for each resolution, either as files of their own or
 * as frames of a sheet with a plist that tells where each frame lies. Single files are planned
 * while the entries are read. Sheets are only collected then and planned after the loop, when
 * their frames are complete.
 */
#include <fmt/core.h>

#include <set>

#include "baker/Page.h"
#include "baker/Plist.h"
#include "baker/Steps.h"

namespace baker {
namespace {

struct Resolution {
    const char* folder;
    double scale;
};
// A picture 100 units wide is 225 pixels wide in the first folder and 113 in the second.
constexpr Resolution kResolutions[] = {{"hd/", 2.25}, {"sd/", 1.125}};

struct Sheet {
    std::string origin;
    std::vector<Picture> frames;
};

/// `size` is in design units and `box` is what it shows. Either follows from the other, the origin in the middle.
Picture readPicture(const Entry& entry, const Drawings& drawings) {
    Picture picture = drawings.picture(entry.origin(), entry.name(), pictureBox(entry), entry.content());
    // A size need not be given at all, so the entry found is asked again. Without one, the picture
    // keeps the size it came with.
    if (const Entry sized = entry.nearestWith("size"); sized.has("size")) {
        const auto size = sized.numbers("size", 2);
        picture.width = size[0];
        picture.height = size[1];
    }
    return picture;
}

std::string sheetPlist(const Page& page, const std::string& texture) {
    Plist plist;
    PlistDict frames = plist.root().addDict("frames");
    for (const auto& [picture, x, y, width, height] : page.regions) {
        const std::string size = fmt::format("{{{},{}}}", width, height);
        PlistDict frame = frames.addDict(picture.name);
        // Doubled braces print as one, so a frame of 225 x 113 at 2,2 reads "{{2,2},{225,113}}".
        // The rim is not part of the frame.
        frame.addText("frame", fmt::format("{{{{{},{}}},{}}}", x, y, size));
        frame.addText("offset", "{0,0}");
        frame.addFlag("rotated", false);
        frame.addText("sourceSize", size);
    }
    PlistDict metadata = plist.root().addDict("metadata");
    metadata.addNumber("format", 2);
    metadata.addText("textureFileName", texture);
    return plist.text();
}

void planSheet(Plan& plan, const std::string& name, const Sheet& sheet) {
    for (const auto [folder, scale] : kResolutions) {
        // Each resolution is packed anew: the rim stays equally wide and sizes are rounded, so
        // places cannot simply be scaled.
        Page page = Page::packed(sheet.origin, sheet.frames, scale);
        plan.addText(sheet.origin, folder + name + ".plist", sheetPlist(page, name + ".png"));
        // The page is moved away here, so the plist has to be written before.
        plan.add(renderJob(sheet.origin, folder + name + ".png", std::move(page)));
    }
}

}  // namespace

void planPictureFile(Plan& plan, const std::string& origin, const Picture& picture) {
    for (const auto [folder, scale] : kResolutions) {
        // The picture's name serves as the file name unchanged, whereas a sheet has ".png"
        // appended.
        plan.add(renderJob(origin, folder + picture.name, Page::single(picture, scale)));
    }
}

void planPictures(Plan& plan, std::span<const Entry> sources, const Drawings& drawings) {
    std::map<std::string, Sheet> sheets;
    std::set<std::string> frameNames;  // the engine keeps the frames of all sheets in one cache
    for (const Entry& entry : entriesOf(sources, "picture")) {
        const Entry group = entry.nearestWith("sheet");
        // A picture outside any sheet becomes a file; one in a sheet does so only with
        // "also-file", and is then a frame as well.
        if (!group.has("sheet") || group.has("also-file")) {
            planPictureFile(plan, entry.origin(), readPicture(entry, drawings));
        }
        if (!group.has("sheet")) continue;
        if (!frameNames.insert(entry.name()).second) entry.fail("another frame has this name");
        Sheet& sheet = sheets[group.text("sheet")];
        // Overwritten by each frame, so messages about the sheet name the last entry that was
        // read.
        sheet.origin = fmt::format("{} and the rest of sheet '{}'", entry.origin(), group.text("sheet"));
        sheet.frames.push_back(readPicture(entry, drawings));
    }
    for (const auto& [name, sheet] : sheets) planSheet(plan, name, sheet);
}

}  // namespace baker
