// The package reader on arbitrary bytes: header, forms, the check of the form's questions and
// the cursor over records in several orders. Every failure must be an IoError or a refusal as
// no package, never a crash or a read outside a buffer.
#include "buildkey.h"
#include "fuzzinput.h"
#include "ioerror.h"
#include "package.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = WriteInputFile(data, size);
    formats::Package package(DefaultScrambleKey);
    try {
        package.ReadPackageHeader(
            path, [](std::uint8_t count) { return static_cast<std::uint8_t>(count - 1); });
    } catch (const IoError&) {
        return 0;
    } catch (const formats::NotAPackageError&) {
        return 0;
    }
    package.FindUnreadableQuestion(50);
    const formats::TestForm& form = package.Form();
    const int orders[][6] = {{0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}, {3, 0, 5, 1, 5, 2}};
    for (const auto& order : orders) {
        for (int position : order) {
            try {
                package.SeekQuestion(static_cast<std::uint16_t>(
                    form.QuestionNumbers[static_cast<std::size_t>(position)] % 64));
            } catch (const IoError&) {
            }
        }
    }
    return 0;
}
