/*
 * Collects named pictures, lays them out on atlas pages and writes each page as a PNG with an XML
 * list of its regions. Calls go in the order add, pack, write, because pack assigns the page and
 * position that write reads. Positions are kept unscaled and multiplied on writing, so one layout
 * serves several scales.
 */
#include "tools/assetgen/AtlasWriter.hpp"

#include <algorithm>
#include <future>
#include <pugixml.hpp>
#include <stdexcept>

#include "tools/assetgen/PngFile.hpp"

namespace assetgen {

void AtlasWriter::add(std::string name, Canvas picture) {
    // Guarantees that each picture with its padding fits an empty page, which pack relies on when
    // it opens a new one.
    if (picture.width() + kPadding > kPageWidth || picture.height() + kPadding > kPageHeight)
        throw std::runtime_error("the picture " + name + " is larger than an atlas page");
    items_.push_back({std::move(name), std::move(picture)});
}

// Starts the layout afresh each time, so pictures added after an earlier call are included by
// packing again.
void AtlasWriter::pack() {
    // Shelves of the tallest pictures first: simple and dense enough for placeholder art.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // Equal heights fall back to the name, so the layout does not depend on the order of
        // adding.
        return a.picture.height() != b.picture.height() ? a.picture.height() > b.picture.height()
                                                        : a.name < b.name;
    });
    pageHeights_.assign(1, 0);
    int x = 0, y = 0, shelf = 0;
    for (Item& it : items_) {
        const int w = it.picture.width() + kPadding, h = it.picture.height() + kPadding;
        // On a page 100 wide with padding 2, pictures 60 and 50 wide need 62 + 52 = 114, so the
        // second opens a new shelf below.
        if (x + w > kPageWidth) x = 0, y += shelf, shelf = 0;
        if (y + h > kPageHeight) {
            pageHeights_.push_back(0);
            x = 0, y = 0, shelf = 0;
        }
        it.page = int(pageHeights_.size()) - 1, it.x = x, it.y = y;
        x += w;
        shelf = std::max(shelf, h);
        // Keeps only the rows in use, so a part-filled page gives a shorter sheet.
        pageHeights_.back() = std::max(pageHeights_.back(), y + h);
    }
}

int AtlasWriter::write(const std::string& dir, int scale) const {
    std::vector<std::future<void>> jobs;
    for (int page = 0; page < int(pageHeights_.size()); ++page) {
        // Pages are independent: each task reads the shared items and writes its own two files.
        jobs.push_back(std::async(std::launch::async, [this, page, scale, dir] {
            const std::string base = "atlas" + std::to_string(page);
            Canvas sheet(kPageWidth * scale, pageHeights_[page] * scale);
            pugi::xml_document doc;
            auto root = doc.append_child("TextureAtlas");
            root.append_attribute("imagePath") = (base + ".png").c_str();
            for (const Item& it : items_) {
                if (it.page != page) continue;
                sheet.paste(scale == 1 ? it.picture : it.picture.scaled(scale), it.x * scale, it.y * scale);
                auto sub = root.append_child("SubTexture");
                sub.append_attribute("name") = it.name.c_str();
                sub.append_attribute("x") = it.x * scale;
                sub.append_attribute("y") = it.y * scale;
                sub.append_attribute("width") = it.picture.width() * scale;
                sub.append_attribute("height") = it.picture.height() * scale;
                sub.append_attribute("frameX") = 0;
                sub.append_attribute("frameY") = 0;
                sub.append_attribute("frameWidth") = it.picture.width() * scale;
                sub.append_attribute("frameHeight") = it.picture.height() * scale;
            }
            PngFile::save(sheet, dir + "/" + base + ".png");
            if (!doc.save_file((dir + "/" + base + ".xml").c_str(), "    "))
                throw std::runtime_error("cannot write " + dir + "/" + base + ".xml");
        }));
    }
    // get() rethrows a task's exception here, and waiting keeps the tasks from outliving the
    // writer they read.
    for (auto& j : jobs) j.get();
    return int(pageHeights_.size());
}

}  // namespace assetgen
