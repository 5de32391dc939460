#include "app/autoplay/Autoplay.h"

#include "app/Interrupt.h"
#include "app/Modules.h"
#include "app/Registration.h"
#include "app/Validate.h"
#include "app/autoplay/GameFlow.h"
#include "app/autoplay/Report.h"
#include "app/autoplay/StandFlow.h"
#include "engine/audio/SoundLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/input/InputModule.h"
#include "framework/persistence/Persist.h"
#include "game/flow/LevelCollection.h"

#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <random>

namespace app::autoplay {
namespace {

// Game seconds an attempt may take before the bot gives up on it (the longest level is ~40 s,
// its finish ~10 s more).
constexpr float ATTEMPT_LIMIT = 240;
// Seconds of the run's own clock the game may stay between attempts (the menus' hide times are
// well under a second of it).
constexpr double IDLE_LIMIT = 60;

// A folder of its own under the system's temporary folder, for the stores of --each (and the
// analytics files beside them), removed with all it holds on every way out of its scope: the
// end, a level that fails, an error, a signal (which ends the bot's loop with Interrupted).
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        for (int tries = 0; tries < 20; ++tries) {
            path_ = std::filesystem::temp_directory_path() / fmt::format("swarmbowl-autoplay-{:08x}", random());
            if (std::filesystem::create_directory(path_)) return;
        }
        throw engine::EngineError("autoplay: cannot make a temporary folder in " + std::filesystem::temp_directory_path().string());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The signal as a message names it.
std::string SignalName(int signal) {
    if (signal == SIGINT) return "SIGINT";
    if (signal == SIGTERM) return "SIGTERM";
    return fmt::format("signal {}", signal);
}

// The name of a per-run log of --each: FILE's name with the level and the line before its
// extension ("sounds.log" for level 3's careless line: "sounds-level03-careless.log").
std::string PerRunFile(const std::string& file, int level, bool careless) {
    if (file.empty()) return file;
    const std::filesystem::path path(file);
    const std::string name =
        fmt::format("{}-level{:02}-{}{}", path.stem().string(), level, careless ? "careless" : "good", path.extension().string());
    return (path.parent_path() / name).string();
}

struct Session {
    float frameTime;

    // A fresh engine as `run` says (its store made ready by `prepare`), playing `attempts`; its
    // logs (--record, --state-log, --sound-log) are those of `run`.
    std::vector<LevelResult> Run(Options run, const std::function<void()>& prepare, int attempts, bool careless,
                                 const std::function<void(const LevelResult&)>& done) const {
        run.headless = true;
        engine::EngineConfig config;
        config.dataDir = run.dataDir;
        config.seed = run.seed;
        config.headless = true;
        engine::Engine engine(config);
        AddEngineModules(engine, run);
        // Declared after the engine, so that it stops listening before the engine goes.
        const auto sounds = OpenSoundLog(engine, run);
        if (prepare) prepare();
        auto flow = MakeFlow(engine, run.autoplayStand);
        return Play(engine, *flow, attempts, careless, frameTime, done);
    }
};

// The results of --each: the line asked for, and with a report both lines level by level.
struct EachResults {
    std::vector<LevelResult> chosen, good, careless;
};

// Every one of the first `levels` levels once, each from a store of its own in which the level
// before is the highest won, so that the game itself picks it; `done` hears the chosen line's.
EachResults PlayEach(const Session& session, const Options& options, int levels,
                     const std::function<void(const LevelResult&)>& done) {
    const TempFolder folder;
    EachResults each;
    for (int k = 0; k < levels; ++k) {
        auto playFrom = [&](bool line, const std::function<void(const LevelResult&)>& heard) {
            Options run = options;
            run.prefsFile = (folder.Path() / fmt::format("level{:02}-{}.sqlite3", k + 1, line ? "careless" : "good")).string();
            run.recordFile = PerRunFile(options.recordFile, k + 1, line);
            run.stateLogFile = PerRunFile(options.stateLogFile, k + 1, line);
            run.soundLog = PerRunFile(options.soundLog, k + 1, line);
            auto results = session.Run(
                run, [k] { if (k > 0) Orvane::Persistence::Persist::MaxFinishedLevel(k - 1); }, 1, line, heard);
            return results.front();
        };
        LevelResult mine = playFrom(options.careless, done);
        each.chosen.push_back(mine);
        if (!options.reportFile.empty()) {
            LevelResult other = playFrom(!options.careless, {});
            (options.careless ? each.careless : each.good).push_back(mine);
            (options.careless ? each.good : each.careless).push_back(other);
        }
    }
    return each;
}

// Reads only the template, so the engine gets no modules. A missing template and one without the
// component end in the same error.
int CollectionLength(const Options& options) {
    engine::EngineConfig config;
    config.dataDir = options.dataDir;
    engine::Engine engine(config);
    engine::GameObject* root = engine.templates().Get("Levels");
    const LevelCollection* collection = root ? root->GetComponent<LevelCollection>() : nullptr;
    if (!collection) throw engine::EngineError("autoplay: no level collection \"Levels\" in " + options.dataDir);
    return collection->Length();
}

std::string Summary(const std::vector<LevelResult>& results) {
    int won = 0, streak = 0, best = 0;
    float game = 0;
    for (const auto& r : results) {
        won += r.won;
        streak = r.won ? streak + 1 : 0;
        best = std::max(best, streak);
        game += r.gameSeconds;
    }
    return fmt::format("{} played, {} won, {} lost, longest winning run {}; {:.1f} s of game time", results.size(), won,
                       results.size() - won, best, game);
}

// The wall time goes to the error stream: the standard output of a seeded run repeats exactly.
void ReportWallTime(const std::vector<LevelResult>& results) {
    float wall = 0;
    for (const auto& r : results) wall += r.wallSeconds;
    std::cerr << fmt::format("autoplay: {:.1f} s of wall time\n", wall);
}

} // namespace

Interrupted::Interrupted(int signal) : std::runtime_error("autoplay: stopped by " + SignalName(signal)), signal(signal) {}

std::vector<LevelResult> Play(engine::Engine& engine, Flow& flow, int attempts, bool careless, float frameTime,
                              const std::function<void(const LevelResult&)>& done) {
    Bot bot(engine.GetModule<engine::InputModule>(), careless);
    flow.Begin(engine);
    std::vector<LevelResult> results;
    const auto clock = [&engine] { return engine.time().realtimeSinceStartup(); };
    double idleSince = clock();
    while (static_cast<int>(results.size()) < attempts) {
        if (const int signal = InterruptSignal()) throw Interrupted(signal);
        if (auto r = bot.Frame(engine, flow, frameTime)) {
            results.push_back(*r);
            if (done) done(results.back());
            idleSince = clock();
            if (static_cast<int>(results.size()) == attempts) break;
        }
        engine.Step(frameTime);
        if (bot.AttemptSeconds(engine) > ATTEMPT_LIMIT)
            throw engine::EngineError(fmt::format("autoplay: level {} did not end in {} s of play", flow.LevelIndex(engine), ATTEMPT_LIMIT));
        if (bot.AttemptSeconds(engine) > 0) idleSince = clock();
        else if (clock() - idleSince > IDLE_LIMIT)
            throw engine::EngineError(fmt::format("autoplay: no level started within {} s", IDLE_LIMIT));
    }
    return results;
}

std::unique_ptr<Flow> MakeFlow(engine::Engine&, bool stand) {
    if (!stand) return std::make_unique<GameFlow>();
    return std::make_unique<StandFlow>(Orvane::Persistence::Persist::MaxFinishedLevel() + 1);
}

int RunAutoplay(const Options& options, std::ostream& out) {
    RegisterAllTypes();
    auto problems = ValidateData(options.dataDir);
    if (!problems.empty()) {
        for (const auto& p : problems) std::cerr << p.ToString() << '\n';
        return 2;
    }
    Session session{static_cast<float>(1.0 / options.fps)};
    auto print = [&](const LevelResult& r) { out << r.Line() << std::endl; };
    try {
        if (!options.autoplayEach) {
            auto results = session.Run(options, {}, static_cast<int>(*options.autoplay), options.careless, print);
            out << "autoplay: " << Summary(results) << '\n';
            ReportWallTime(results);
            return 0;
        }
        const int levels = std::min<long long>(CollectionLength(options), *options.autoplay);
        const EachResults each = PlayEach(session, options, levels, print);
        const auto& chosen = each.chosen;
        out << "autoplay --each" << (options.careless ? " --careless" : "") << ": " << Summary(chosen) << '\n';
        ReportWallTime(chosen);
        if (!options.reportFile.empty()) {
            WriteReport(options.reportFile, each.good, each.careless);
            out << "report: " << options.reportFile << '\n';
        }
        return 0;
    } catch (const Interrupted& e) {
        std::cerr << "swarmbowl: " << e.what() << '\n';
        return 128 + e.signal;
    } catch (const std::exception& e) {
        std::cerr << "swarmbowl: " << e.what() << '\n';
        return 1;
    }
}

} // namespace app::autoplay
