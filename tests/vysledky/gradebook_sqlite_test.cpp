#include "gradebook_test.h"

namespace vysledky {

INSTANTIATE_TEST_SUITE_P(Engine, GradebookTest, ::testing::Values(SqliteBackend()), BackendName);

} // namespace vysledky
