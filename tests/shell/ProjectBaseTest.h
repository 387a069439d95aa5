#pragma once
// The fixture of tests that make and open projects: a base folder of their own, registered as
// ProjectBasePath, with the working folder and the open project put back afterwards.
#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>

#include "TOV_RT/RuntimeData.h"
#include "tests/support/TestSupport.h"

class TProjectBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(Base);
        SetProjectBasePath(Base.string() + "/");
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::current_path(TestRoot(), ignored);
        ProjectFolder.clear();
    }

    const std::filesystem::path Base = TestFolder() / "Projets";
};
