// What the kill check reads of a classroom exam's files: how many answers the stored run in
// progress holds, and the given answers and keys of a result file.
#include "attemptfile.h"
#include "buildkey.h"
#include "resultfile.h"

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], "answers") == 0) {
        const testrunner::StoredAttempt stored = testrunner::LoadAttempt(argv[2]);
        if (stored.problem != testrunner::AttemptProblem::None) {
            std::printf("problem %d\n", static_cast<int>(stored.problem));
            return 1;
        }
        std::printf("%zu\n", stored.attempt ? stored.attempt->answers.size() : 0);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "result") == 0) {
        const formats::DecodeOutcome outcome =
            formats::DecodeResultFile(argv[2], DefaultScrambleKey);
        if (!outcome.result) {
            std::printf("unreadable\n");
            return 1;
        }
        std::printf("%u%% passed=%d given=", outcome.result->percent, outcome.result->passedByte);
        for (int p = 0; p < 50; ++p) {
            std::printf("%d", outcome.result->Given(p));
        }
        std::printf(" keys=");
        for (int p = 0; p < 50; ++p) {
            std::printf("%d", outcome.result->Key(p));
        }
        std::printf("\n");
        return 0;
    }
    std::fprintf(stderr, "usage: attempt_probe answers ATTEMPT.DAT | result RESULT.DAT\n");
    return 2;
}
