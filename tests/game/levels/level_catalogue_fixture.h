#pragma once
// Every catalogue test starts from a fresh singleton world and the real
// assets folder, whatever a test pointed it at.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/resources.h"
#include "support/fresh_services.h"

namespace testing_support {

class LevelCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assetRoot_ = engine::Resources::AssetRoot();
    services_ = std::make_unique<testsupport::FreshServices>();
  }
  void TearDown() override {
    engine::Resources::SetAssetRoot(assetRoot_);
    services_.reset();
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
  }

  // The program starts again: the data assets are read anew.
  void RestartServices() { services_->Restart(); }

  // An assets folder of our own holding data/<name> with `text`.
  void UseAssetsWith(const std::string& name, const std::string& text) {
    scratch_ = std::filesystem::temp_directory_path() /
               ("brickmill-levels-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(scratch_ / "data");
    std::ofstream(scratch_ / "data" / name) << text;
    engine::Resources::SetAssetRoot(scratch_);
  }

 private:
  std::unique_ptr<testsupport::FreshServices> services_;
  std::filesystem::path assetRoot_;
  std::filesystem::path scratch_;
};

}  // namespace testing_support
