#pragma once
// A headless engine with an analytics file of its own, the publisher types registered, fresh
// process-wide analytics state and no key overrides from the caller's environment.
#include "engine/analytics/AnalyticsModule.h"
#include "engine/core/Log.h"
#include "framework/messaging/MessagingTypes.h"
#include "publisher/PubSDK.h"
#include "publisher/PublisherSettings.h"
#include "publisher/PublisherTypes.h"
#include "publisher/fps/FPSCounter.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

class PublisherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Orvane::RegisterMessagingTypes();
        Publisher::RegisterPublisherTypes();
        ClearEnvironment();
        Publisher::PubSDK::ResetForTests();
        FPSCounter::ResetForTests();
        dir = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "test-publisher" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / engine::ANALYTICS_FILE_NAME;
        Restart();
    }
    void TearDown() override {
        ctx.reset();
        ClearEnvironment();
        Publisher::PubSDK::ResetForTests();
        FPSCounter::ResetForTests();
        std::filesystem::remove_all(dir);
    }

    /// A fresh engine on `dataDir` (the repository's assets unless given), same analytics file.
    void Restart(std::filesystem::path dataDir = SWARMBOWL_ASSETS_DIR) {
        ctx.reset();
        ctx.emplace(std::move(dataDir));
        ctx->engine().AddModule(std::make_unique<engine::AnalyticsModule>(file));
    }
    static void ClearEnvironment() {
        for (const auto& name : Publisher::PublisherSettings::Names()) {
            const std::string env = "SWARMBOWL_" + EnvSuffix(name);
            unsetenv(env.c_str());
        }
    }
    static std::string EnvSuffix(const std::string& name);

    /// A running scene of `objects` (JSON text of the objects list), after one frame.
    engine::Scene& Load(const std::string& objects, const std::string& name = "Test") {
        engine::Scene& s = ctx->LoadText(R"({"objects": [)" + objects + "]}", name);
        ctx->Step();
        return s;
    }
    /// The bus, the bootstrap and the given further objects.
    static std::string WithBus(const std::string& more = "") {
        std::string objects = R"({"name": "Mediator", "components": [{"type": "Mediator"}]},
                                 {"name": "PubSDK", "components": [{"type": "PubSDK"}]})";
        return more.empty() ? objects : objects + "," + more;
    }

    /// The records of the analytics file.
    std::vector<engine::AnalyticsRecord> Records() const { return engine::ReadAnalyticsFile(file, {}); }
    /// The whole analytics file as text.
    std::string FileText() const {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    /// "sink event {parameters}" per record, for comparing with a table.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& r : Records()) out.push_back(r.sink + " " + r.event + " " + r.parameters.dump());
        return out;
    }

    std::filesystem::path dir, file;
    std::optional<testing_support::TestContext> ctx;
};
