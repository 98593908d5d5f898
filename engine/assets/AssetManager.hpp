#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class BitmapFont;
class SoundManager;
class Texture;

/// Loads the files of queued folders and keeps every asset by its file name without extension (atlas regions
/// by their names in the atlas): PNG textures, XML atlases, bitmap fonts, particle configurations, other XML
/// documents and sounds. Loading runs a slice of files per update() so a loading screen can draw in between.
/// Look-ups that find nothing return null or empty and log nothing; a bad file writes one "WARNING:" line and
/// the rest loads.
class AssetManager final {
  public:
    /// Receives the loaded fraction in (0, 1]; the last call is exactly 1, once.
    using Progress = std::function<void(double fraction)>;
    /// The group a sound joins, or nothing to leave it unregistered.
    using GroupOf = std::function<std::optional<std::string>(const std::string& soundName)>;

    /// Files loaded by one update() unless changed.
    static constexpr std::size_t kDefaultFilesPerUpdate = 8;
    /// Threads that decode the load's images ahead of it unless changed.
    static constexpr unsigned kDecodeWorkers = 2;

    AssetManager();
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    /// The folder that relative queued paths start from ("." by default).
    void setRootFolder(std::string folder);
    const std::string& rootFolder() const { return root_; }
    /// The folder of the running program (where the build puts assets/); "." when unknown.
    static std::string programFolder();

    /// Textures are made at this factor: texture px / factor = logical size. Read when loading starts.
    void setScaleFactor(double factor);
    double scaleFactor() const { return scale_; }
    /// The factor in its shortest decimal form: 2 -> "2", 1.5 -> "1.5".
    static std::string scaleName(double factor);
    /// The sprite folder drawn for a factor: "assets/sprites/" + scaleName(factor) + "x".
    static std::string spriteFolder(double factor);

    /// Writes a line per loaded asset to the engine log.
    void setVerbose(bool verbose) { verbose_ = verbose; }
    bool verbose() const { return verbose_; }
    /// How many files one update() loads (at least 1).
    void setFilesPerUpdate(std::size_t count);
    /// Instead of a file count, one update() loads files until this many seconds have passed (at least one
    /// file); 0 goes back to the count. A window loads by time so its loading screen keeps its pace; a
    /// headless run keeps the count, which plays the same on every machine.
    void setTimeBudget(double seconds);
    /// How many threads decode the images of the next load ahead of it (at least 1).
    void setDecodeWorkers(unsigned count) { decodeWorkers_ = count > 0 ? count : 1; }
    unsigned decodeWorkers() const { return decodeWorkers_; }

    /// Queues a folder (read recursively) or a single file, relative to the root folder unless absolute. A
    /// missing one writes a WARNING line and is not queued. `scale` overrides the factor for its textures.
    void enqueue(const std::string& folder, std::optional<double> scale = std::nullopt);
    /// Folders and files queued and not yet being loaded.
    std::size_t numQueued() const { return queue_.size(); }

    /// Starts loading the queue and returns at once; update() then loads and reports progress. Throws
    /// std::runtime_error when a load is already running or nothing is queued.
    void loadQueue(Progress progress);
    /// Main loop, once a frame: loads the next slice of files and reports progress. Does nothing when idle.
    void update();
    /// Loads the queue before returning, calling progress as update() would; a running load is finished
    /// instead, with its own callback.
    void loadAll(Progress progress = {});
    bool isLoading() const { return loading_ != nullptr; }

    /// Adds or replaces a texture made by the program (pictures built into the binary).
    void addTexture(const std::string& name, std::shared_ptr<Texture> texture);
    /// Forgets every loaded asset; the queue stays.
    void clear();
    /// The texture of exactly that name (atlas region or standalone image), or null.
    std::shared_ptr<Texture> texture(const std::string& name) const;
    /// Every texture whose name starts with the prefix, in ascending name order.
    std::vector<std::shared_ptr<Texture>> textures(const std::string& prefix) const;
    /// The same list (in descending order when reversed), one kept per prefix until the textures change: the
    /// clips of a prefix share it.
    std::shared_ptr<const std::vector<std::shared_ptr<Texture>>> frames(std::string_view prefix,
                                                                        bool reversed = false) const;
    /// The names of those textures, in the same order.
    std::vector<std::string> textureNames(const std::string& prefix) const;
    /// The first of those names, or null when there is none.
    const std::string* firstTextureName(std::string_view prefix) const;
    /// One of those names, each equally likely (from eng::random01); "" when none. Valid while the textures
    /// stay as they are.
    const std::string& randomTextureName(std::string_view prefix) const;

    /// The file path of a sound, or null.
    const std::string* sound(const std::string& name) const;
    /// Sound names starting with the prefix, in ascending order.
    std::vector<std::string> soundNames(const std::string& prefix = "") const;
    /// Registers every loaded sound into the manager in the group the caller picks; returns how many joined.
    std::size_t registerSounds(SoundManager& sounds, const GroupOf& groupOf) const;

    /// The text of an XML document (particle configurations included) kept by name, or null.
    const std::string* xml(const std::string& name) const;
    /// The text of a particle emitter configuration, or null.
    const std::string* particleConfig(const std::string& name) const;
    /// A bitmap font, or null.
    std::shared_ptr<BitmapFont> font(const std::string& name) const;

  private:
    struct Queued {
        std::string path;
        std::optional<double> scale;
    };
    struct Loading;

    void start(Progress progress);
    void forgetFrameLists();
    void loadFile(Loading& loading, std::size_t index);
    void loadXml(Loading& loading, std::size_t index);
    void loadImage(Loading& loading, std::size_t index);
    template <typename T>
    void store(std::map<std::string, T, std::less<>>& into, const std::string& name, T value,
               const char* kind);

    std::string root_ = ".";
    double scale_ = 1;
    bool verbose_ = false;
    std::size_t filesPerUpdate_ = kDefaultFilesPerUpdate;
    double timeBudget_ = 0;
    unsigned decodeWorkers_ = kDecodeWorkers;
    std::vector<Queued> queue_;
    std::unique_ptr<Loading> loading_;

    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    // Lists made by frames(), ascending then descending; emptied whenever textures_ changes.
    mutable std::map<std::string, std::shared_ptr<const std::vector<std::shared_ptr<Texture>>>, std::less<>>
        frameLists_[2];
    std::map<std::string, std::string, std::less<>> sounds_;
    std::map<std::string, std::string, std::less<>> xmls_;
    std::map<std::string, std::string, std::less<>> particles_;
    std::map<std::string, std::shared_ptr<BitmapFont>, std::less<>> fonts_;
};

}  // namespace eng
