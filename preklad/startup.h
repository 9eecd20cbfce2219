#pragma once

#include "dictionary.h"

#include <QString>

#include <optional>

namespace preklad {

inline constexpr const char* DefaultDictionaryName = "preklad.dll";

// The dictionary named on the command line, else "preklad.dll" in the working folder, else the
// one installed with the program.
QString DictionaryPath(const QString& argument);

// The mask of a document by its caption (any letter case), 0 for an unknown name.
std::uint8_t DocumentMask(const QString& caption);

// Where a start-up error goes: a message box before the window, the error stream for --lookup.
enum class ErrorOutput { MessageBox, StandardError };

// The program's one loader: the dictionary, or nothing once the error has been shown; the
// program then ends with exit code 1.
std::optional<Dictionary> LoadDictionary(const QString& path, const LoadOptions& options,
                                         ErrorOutput output);
// The same without an index.
std::optional<Dictionary> LoadDictionary(const QString& path, const std::string& encoding,
                                         ErrorOutput output);

} // namespace preklad
