/*
 * Turns queued folders into named textures, fonts, sounds and XML texts, a few jobs at a time, and
 * answers lookups by name or prefix. enqueue notes the paths, start lists their files as ordered
 * jobs and has the images decoded ahead, and update works the jobs off until loading_ is dropped.
 * Descriptions come before images so that an atlas or font can claim its pictures before they
 * would load as textures of their own. An asset that cannot be used is warned about and left out,
 * whereas starting a load twice or with an empty queue throws. Code that changes textures_ must
 * also forget the cached frame lists.
 */
#include "engine/assets/AssetManager.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/assets/PngPrefetch.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/BitmapFont.hpp"
#include "engine/display/Texture.hpp"
#include "engine/display/TextureAtlas.hpp"

namespace eng {

namespace fs = std::filesystem;

namespace {

// kindOf never yields Folder; start gives it to directories whose name ends like an asset file.
enum class FileKind { Xml, Image, Sound, Other, Folder };

// Compares the extension in lower case, so "HERO.PNG" is an image too. The lambda takes unsigned
// char because tolower is undefined for negative char values.
FileKind kindOf(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".xml" || ext == ".fnt" || ext == ".pex") return FileKind::Xml;
    if (ext == ".png") return FileKind::Image;
    if (ext == ".wav" || ext == ".ogg") return FileKind::Sound;
    return FileKind::Other;
}

void warn(const std::string& text) {
    log::debug("WARNING: " + text);
}

// Reads in binary so that the bytes arrive unchanged. An empty file gives an empty string; nullopt
// means that it could not be opened or read.
std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

// A path written inside an asset file may only reach down into the file's own folder.
bool staysInside(const std::string& relative) {
    // The root name is tested on its own because a Windows path such as "C:x.png" has one without
    // being absolute. Any ".." is refused, even in "a/../b.png", which would end up inside the
    // folder.
    const fs::path p(relative);
    if (relative.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

// Claimed images and prefetched ones are matched by this text, so both sides have to build it
// here. "sprites/./hero.png" and "sprites/hero.png" give the same key; the disk is not consulted,
// so links are not resolved.
std::string key(const fs::path& p) {
    return p.lexically_normal().string();
}

// The map is sorted, so names sharing a prefix lie side by side: start at the first candidate and
// stop at the first mismatch. An empty prefix lists every name.
std::vector<std::string> namesFrom(const auto& map, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto it = map.lower_bound(prefix); it != map.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

// The pointer leads into the map: clear leaves it dangling, and loading another asset of that name
// changes the text behind it.
template <typename Map>
const std::string* find(const Map& map, const std::string& name) {
    const auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// State of one running load. It lives from start to the last update, and a non-null loading_ is
// what marks a load as running.
struct AssetManager::Loading {
    struct Job {
        fs::path path;
        FileKind kind = FileKind::Other;
        double scale = 1;
    };
    std::vector<Job> jobs;
    std::size_t next = 0;
    // Images that atlases and fonts use: not loaded again as textures of their own.
    std::set<std::string> claimed;
    Progress progress;
    // Every image of the load decoded ahead on worker threads, by key.
    std::unique_ptr<PngPrefetch> prefetch;

    std::shared_ptr<Texture> texture(const fs::path& png, double scale) {
        return Texture::fromBitmap(prefetch ? prefetch->take(key(png)) : Bitmap::loadPng(png.string()),
                                   scale);
    }
};

// Defaulted here, where Loading is a complete type and can be destroyed.
AssetManager::AssetManager() = default;
AssetManager::~AssetManager() = default;

// Takes effect for later enqueue calls only, since the root is joined to the path there.
void AssetManager::setRootFolder(std::string folder) {
    root_ = folder.empty() ? "." : std::move(folder);
}

// SDL hands over ownership of the string, so it is copied and then released with SDL_free. If SDL
// cannot tell the folder, the working directory stands in.
std::string AssetManager::programFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return ".";
    std::string out(base);
    SDL_free(base);
    return out;
}

// NaN would slip past the comparison with 0, hence the test for finite values. The factor is read
// when a load starts, for entries queued without a scale of their own.
void AssetManager::setScaleFactor(double factor) {
    if (!std::isfinite(factor) || factor <= 0)
        throw std::invalid_argument("AssetManager: the scale factor must be above 0, not " +
                                    std::to_string(factor));
    scale_ = factor;
}

// to_chars writes the shortest exact form regardless of locale: 2.0 becomes "2" and 1.5 becomes
// "1.5", where std::to_string would give "2.000000". The fallback serves numbers too long for the
// buffer, such as 1e100.
std::string AssetManager::scaleName(double factor) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, factor, std::chars_format::fixed);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::to_string(factor);
}

std::string AssetManager::spriteFolder(double factor) {
    return "assets/sprites/" + scaleName(factor) + "x";
}

// At least 1, because with 0 update would make no progress and loadAll would never return.
void AssetManager::setFilesPerUpdate(std::size_t count) {
    filesPerUpdate_ = std::max<std::size_t>(count, 1);
}

// A budget of 0 switches timing off and lets filesPerUpdate_ set the pace; infinite and NaN
// budgets count as 0.
void AssetManager::setTimeBudget(double seconds) {
    timeBudget_ = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0;
}

// Accepts a folder or a single file, relative to the root unless absolute. A missing path only
// warns and returns before the scale is looked at; for a path that exists, a bad scale throws.
void AssetManager::enqueue(const std::string& folder, std::optional<double> scale) {
    fs::path p(folder);
    if (p.is_relative()) p = fs::path(root_) / p;
    std::error_code ec;
    if (!fs::is_directory(p, ec) && !fs::is_regular_file(p, ec)) {
        warn("asset folder not found: " + p.string());
        return;
    }
    if (scale && (!std::isfinite(*scale) || *scale <= 0))
        throw std::invalid_argument("AssetManager: the scale of " + p.string() + " must be above 0");
    queue_.push_back({p.string(), scale});
}

void AssetManager::loadQueue(Progress progress) {
    start(std::move(progress));
}

// Blocks until nothing is loading. That includes a load which the progress callback starts at the
// end of this one, since loading_ is then set again.
void AssetManager::loadAll(Progress progress) {
    if (!loading_) start(std::move(progress));
    while (loading_) update();
}

void AssetManager::start(Progress progress) {
    if (loading_) throw std::runtime_error("AssetManager: a load is already running");
    if (queue_.empty()) throw std::runtime_error("AssetManager: nothing is queued to load");
    // Built aside and handed to loading_ as the last step, so an exception on the way leaves no
    // half-made load behind.
    auto loading = std::make_unique<Loading>();
    loading->progress = std::move(progress);
    for (const Queued& q : queue_) {
        const double scale = q.scale.value_or(scale_);
        std::vector<fs::path> files, folders;
        std::error_code ec;
        if (fs::is_directory(q.path, ec)) {
            try {
                for (auto it = fs::recursive_directory_iterator(q.path);
                     it != fs::recursive_directory_iterator(); ++it) {
                    // Hidden files and folders (editor and version-control leftovers) are no assets.
                    if (it->path().filename().string().starts_with(".")) {
                        // Without this the walk would still descend into the hidden folder and
                        // pick up its files.
                        if (it->is_directory()) it.disable_recursion_pending();
                        continue;
                    }
                    std::error_code entryEc;
                    // This test and the directory test follow links, so a link to an existing file
                    // loads like the file itself. Only links that lead to neither get as far as
                    // the is_symlink branch.
                    if (it->is_regular_file(entryEc)) {
                        files.push_back(it->path());
                    } else if (it->is_directory(entryEc)) {
                        // A folder named like an asset file stands where that asset should be.
                        if (kindOf(it->path()) != FileKind::Other) {
                            folders.push_back(it->path());
                            it.disable_recursion_pending();
                        }
                    } else if (it->is_symlink(entryEc)) {
                        warn(it->path().string() + ": is a link to nothing (" +
                             fs::read_symlink(it->path(), entryEc).string() + ")");
                    } else {
                        warn(it->path().string() + ": is not a file");
                    }
                }
            } catch (const fs::filesystem_error& e) {
                // The error ends the walk of this folder, but the files found up to then are still
                // loaded.
                warn("cannot read asset folder " + q.path + " (" + e.code().message() + ")");
            }
        } else {
            files.emplace_back(q.path);
        }
        // Directory order is unspecified. Sorting makes it repeatable which of two files with the
        // same name is stored last and wins.
        std::sort(files.begin(), files.end());
        // Descriptions before images, so the images of atlases and fonts are known before the rest load
        // alone.
        for (FileKind kind : {FileKind::Xml, FileKind::Image, FileKind::Sound}) {
            // One pass for each kind keeps the sorted order within it. The grouping holds for a
            // single queued entry: images of an earlier entry come before the descriptions of a
            // later one.
            for (const fs::path& f : files)
                if (kindOf(f) == kind) loading->jobs.push_back({f, kind, scale});
        }
        // Last, once atlases and fonts have said which images they use (and warned about them).
        for (const fs::path& f : folders) loading->jobs.push_back({f, FileKind::Folder, scale});
        if (verbose_) {
            for (const fs::path& f : files)
                if (kindOf(f) == FileKind::Other) log::engine("AssetManager: ignored " + f.string());
        }
    }
    // Emptied now, so whatever is queued while this load runs waits for the next one.
    queue_.clear();
    std::vector<std::string> images;
    for (const Loading::Job& job : loading->jobs)
        if (job.kind == FileKind::Image) images.push_back(key(job.path));
    // Images that atlases or fonts will claim are in this list as well, because claims are made
    // only when the XML jobs run.
    loading->prefetch = std::make_unique<PngPrefetch>(std::move(images), decodeWorkers_);
    loading_ = std::move(loading);
}

void AssetManager::update() {
    if (!loading_) return;
    Loading& loading = *loading_;
    const std::size_t total = loading.jobs.size();
    if (timeBudget_ > 0) {
        using Clock = std::chrono::steady_clock;
        const auto until = Clock::now() + std::chrono::duration<double>(timeBudget_);
        while (loading.next < total) {
            // The index moves on before the job runs, so a job that throws is not tried again. The
            // clock is read only afterwards, which guarantees one job for each call however small
            // the budget.
            loadFile(loading, loading.next++);
            if (Clock::now() >= until) break;
        }
    } else {
        const std::size_t end = std::min(total, loading.next + filesPerUpdate_);
        while (loading.next < end) loadFile(loading, loading.next++);
    }
    const bool finished = loading.next >= total;
    // A load without jobs is finished at once and reports 1.0, so 0 is never divided by 0.
    // Otherwise 3 jobs done out of 4 report 0.75.
    const double fraction = finished ? 1.0 : static_cast<double>(loading.next) / static_cast<double>(total);
    // Copied because the reset below destroys the original together with the Loading.
    Progress progress = loading.progress;
    // Idle before the last call, so the callback may queue and start the next load.
    if (finished) loading_.reset();
    if (progress) progress(fraction);
}

// Sounds store only their path here; reading them is left to registerSounds. A folder standing in
// for an image stays quiet if it was claimed, since the atlas or font that wanted it has already
// warned.
void AssetManager::loadFile(Loading& loading, std::size_t index) {
    const Loading::Job& job = loading.jobs[index];
    switch (job.kind) {
        case FileKind::Xml:
            loadXml(loading, index);
            break;
        case FileKind::Image:
            loadImage(loading, index);
            break;
        case FileKind::Sound:
            store(sounds_, job.path.stem().string(), job.path.string(), "sound");
            break;
        case FileKind::Folder:
            if (!loading.claimed.contains(key(job.path)))
                warn(job.path.string() + ": is a folder, not a file");
            break;
        case FileKind::Other:
            break;
    }
}

// The root element decides what the text becomes: an atlas, a font, a particle configuration or,
// for any other root, a plain document. Each failure warns and returns, so one bad description
// does not stop the load.
void AssetManager::loadXml(Loading& loading, std::size_t index) {
    const Loading::Job& job = loading.jobs[index];
    const std::string source = job.path.string();
    const std::string name = job.path.stem().string();
    const fs::path dir = job.path.parent_path();
    const std::optional<std::string> text = readFile(job.path);
    if (!text) {
        warn(source + ": cannot read file");
        return;
    }
    pugi::xml_document doc;
    // load_buffer parses a copy, so the text stays intact to be passed on or stored below.
    const pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
    const pugi::xml_node root = doc.document_element();
    if (!parsed || !root) {
        warn(source + ": malformed XML (" + parsed.description() + " at offset " +
             std::to_string(parsed.offset) + ")");
        return;
    }
    const std::string rootName = root.name();

    if (rootName == "TextureAtlas") {
        const std::string imagePath = root.attribute("imagePath").value();
        if (imagePath.empty()) {
            warn(source + ": <TextureAtlas> has no imagePath");
            return;
        }
        if (!staysInside(imagePath)) {
            warn(source + ": imagePath \"" + imagePath + "\" leaves the atlas's folder");
            return;
        }
        const fs::path png = dir / imagePath;
        // Claimed before loading, so an image that fails here is not tried and warned about a
        // second time as a texture of its own.
        loading.claimed.insert(key(png));
        std::shared_ptr<Texture> image;
        try {
            image = loading.texture(png, job.scale);
        } catch (const std::exception& e) {
            warn(source + ": " + e.what());
            return;
        }
        std::unique_ptr<TextureAtlas> atlas;
        try {
            atlas = std::make_unique<TextureAtlas>(image, *text, source);
        } catch (const std::exception& e) {
            warn(e.what());
            return;
        }
        const std::vector<std::string> names = atlas->getNames();
        const std::vector<std::shared_ptr<Texture>> regions = atlas->getTextures();
        // all_of is true for an empty list, so the test below asks for names first; otherwise an
        // empty atlas would draw two warnings.
        if (names.empty()) warn(source + ": the atlas has no sub-textures");
        // Regions all 0 x 0 (a packer that failed) would only make sprites that draw nothing.
        if (!names.empty() && std::all_of(regions.begin(), regions.end(), [](const auto& t) {
                return !t || t->width() <= 0 || t->height() <= 0;
            })) {
            warn(source + ": every sub-texture of the atlas is 0 x 0; none is used");
            return;
        }
        // Pairs names and regions by index, which needs both lists in the same order and of the
        // same length.
        for (std::size_t i = 0; i < names.size(); ++i) store(textures_, names[i], regions[i], "texture");
        forgetFrameLists();
        return;
    }

    if (rootName == "font") {
        // Throws instead of warning because it is called on behalf of the BitmapFont being built;
        // the exception ends that font, and the catch below turns it into one warning. It captures
        // locals by reference, so it must not outlive this call.
        const auto pages = [&](const std::string& file) -> std::shared_ptr<Texture> {
            if (!staysInside(file))
                throw std::runtime_error(source + ": page \"" + file + "\" leaves the font's folder");
            const fs::path png = dir / file;
            loading.claimed.insert(key(png));
            try {
                return loading.texture(png, job.scale);
            } catch (const std::exception& e) {
                throw std::runtime_error(source + ": " + e.what());
            }
        };
        try {
            store(fonts_, name, std::make_shared<BitmapFont>(*text, pages, source), "font");
        } catch (const std::exception& e) {
            warn(e.what());
        }
        return;
    }

    if (rootName == "particleEmitterConfig") {
        store(particles_, name, *text, "particle configuration");
        return;
    }
    store(xmls_, name, *text, "XML document");
}

void AssetManager::loadImage(Loading& loading, std::size_t index) {
    const Loading::Job& job = loading.jobs[index];
    // The claiming atlas or font has already dealt with this picture, whether or not it loaded.
    if (loading.claimed.contains(key(job.path))) return;
    try {
        store(textures_, job.path.stem().string(), loading.texture(job.path, job.scale), "texture");
        forgetFrameLists();
    } catch (const std::exception& e) {
        warn(e.what());
    }
}

template <typename T>
void AssetManager::store(std::map<std::string, T, std::less<>>& into, const std::string& name, T value,
                         const char* kind) {
    // Names are bare file stems, so "a/hero.png" and "b/hero.png" share the entry "hero".
    const auto [it, added] = into.insert_or_assign(name, std::move(value));
    // Two files of one name: the later one wins, as a folder queued later overrides an earlier one.
    if (!added) log::engine(std::string("AssetManager: ") + kind + " \"" + name + "\" replaced");
    if (verbose_) log::engine(std::string("AssetManager: ") + kind + " \"" + name + "\"");
    (void)it;
}

void AssetManager::addTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    if (!texture) throw std::invalid_argument("AssetManager: texture \"" + name + "\" is null");
    textures_.insert_or_assign(name, std::move(texture));
    forgetFrameLists();
}

// Must follow each change to textures_, or frames would go on handing out old lists. Callers that
// hold a list keep it, as it is shared.
void AssetManager::forgetFrameLists() {
    for (auto& lists : frameLists_) lists.clear();
}

// Textures and fonts that are still held elsewhere live on through their shared pointers, but
// string pointers and references obtained from the lookups here become invalid.
void AssetManager::clear() {
    textures_.clear();
    forgetFrameLists();
    sounds_.clear();
    xmls_.clear();
    particles_.clear();
    fonts_.clear();
}

std::shared_ptr<Texture> AssetManager::texture(const std::string& name) const {
    const auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Texture>> AssetManager::textures(const std::string& prefix) const {
    // Walks the matching range twice, first to find its end and count it, then to copy it in name
    // order. Numbered frames therefore need padding: "run_10" sorts before "run_2".
    const auto first = textures_.lower_bound(prefix);
    auto last = first;
    while (last != textures_.end() && last->first.starts_with(prefix)) ++last;
    // Sized once: a clip made at a spawn costs one allocation for its frames, not one per doubling.
    std::vector<std::shared_ptr<Texture>> out;
    out.reserve(static_cast<std::size_t>(std::distance(first, last)));
    for (auto it = first; it != last; ++it) out.push_back(it->second);
    return out;
}

std::shared_ptr<const std::vector<std::shared_ptr<Texture>>> AssetManager::frames(std::string_view prefix,
                                                                                  bool reversed) const {
    // One cache for each direction: index 0 holds lists in name order, index 1 reversed ones. An
    // empty result is cached as well, so textures added later show up only because the lists are
    // forgotten then.
    auto& lists = frameLists_[reversed ? 1 : 0];
    if (const auto it = lists.find(prefix); it != lists.end()) return it->second;
    auto list = textures(std::string(prefix));
    if (reversed) std::reverse(list.begin(), list.end());
    return lists
        .emplace(prefix, std::make_shared<const std::vector<std::shared_ptr<Texture>>>(std::move(list)))
        .first->second;
}

std::vector<std::string> AssetManager::textureNames(const std::string& prefix) const {
    return namesFrom(textures_, prefix);
}

// If the first name not below the prefix does not start with it, none does: for "hero" among
// "helm" and "hippo" the search lands on "hippo" and gives null.
const std::string* AssetManager::firstTextureName(std::string_view prefix) const {
    const auto it = textures_.lower_bound(prefix);
    return it != textures_.end() && it->first.starts_with(prefix) ? &it->first : nullptr;
}

// Returns a reference into the map, or to a static empty string when nothing matches, so the
// result can always be bound. With "tree_1" to "tree_3" the count is 3, and index 2 picks
// "tree_3". The count of 0 is handled before randomIndex is asked to choose among nothing.
const std::string& AssetManager::randomTextureName(std::string_view prefix) const {
    static const std::string none;
    // Props are picked all the time: count the names rather than list them.
    const auto first = textures_.lower_bound(prefix);
    auto last = first;
    while (last != textures_.end() && last->first.starts_with(prefix)) ++last;
    const auto count = static_cast<std::size_t>(std::distance(first, last));
    if (count == 0) return none;
    return std::next(first, static_cast<std::ptrdiff_t>(randomIndex(count)))->first;
}

const std::string* AssetManager::sound(const std::string& name) const {
    return find(sounds_, name);
}

std::vector<std::string> AssetManager::soundNames(const std::string& prefix) const {
    return namesFrom(sounds_, prefix);
}

// Works in two passes, collecting all sources before any is registered, so that they can be
// prepared together. Sounds for which groupOf gives no group are left out, and without a groupOf
// none is registered. The result counts successful registrations only.
std::size_t AssetManager::registerSounds(SoundManager& sounds, const GroupOf& groupOf) const {
    std::vector<std::pair<const std::string*, std::string>> joining;
    std::vector<SoundSource> sources;
    for (const auto& [name, path] : sounds_) {
        std::optional<std::string> group = groupOf ? groupOf(name) : std::nullopt;
        if (!group) continue;
        // Grows in step with sources, so index i means the same sound in both. The name pointers
        // lead into sounds_, which stays unchanged during this call.
        joining.emplace_back(&name, std::move(*group));
        sources.push_back(SoundSource::file(path));
    }
    // The device decodes them all at once on the spare cores rather than one after the other here.
    sounds.prepareSounds(sources);
    std::size_t count = 0;
    for (std::size_t i = 0; i < joining.size(); ++i) {
        if (sounds.registerSound(*joining[i].first, joining[i].second, sources[i])) {
            ++count;
        } else {
            warn(sources[i].path + ": the sound file is unreadable");
        }
    }
    return count;
}

// Particle configurations are found here too, but a plain document of the same name takes
// precedence.
const std::string* AssetManager::xml(const std::string& name) const {
    const std::string* doc = find(xmls_, name);
    return doc ? doc : find(particles_, name);
}

const std::string* AssetManager::particleConfig(const std::string& name) const {
    return find(particles_, name);
}

std::shared_ptr<BitmapFont> AssetManager::font(const std::string& name) const {
    const auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : it->second;
}

}  // namespace eng
