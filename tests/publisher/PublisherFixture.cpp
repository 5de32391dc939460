/*
 * Turns a setting name into its environment form, without a prefix.
 */
#include "tests/publisher/PublisherFixture.h"

#include "engine/data/Settings.h"

std::string PublisherTest::EnvSuffix(const std::string& name) { return engine::SettingEnvironmentName("", name); }
