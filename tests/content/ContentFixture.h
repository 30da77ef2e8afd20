#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/content/PackManifest.h"

// Points the engine's resource lookup at the generated pack the way the launch does (search
// paths "images", "images/hd", "sounds" under the content root) and reads its manifest.
class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::string contentRoot() { return PLUMVALE_CONTENT_DIR; }
    // "images/" + name: the manifest lists pictures by their path under the root.
    static std::string imagePath(const std::string& name) { return "images/" + name; }

    PackManifest manifest_;
};
