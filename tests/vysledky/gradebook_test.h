#pragma once

#include "backends.h"

#include <gtest/gtest.h>

namespace vysledky {

// The gradebook's behaviour on each database engine; instantiated per engine.
class GradebookTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override { database = GetParam().fresh(); }

    QString database;
};

std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

} // namespace vysledky
