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
// program then ends with exit code 1. Why the index could not be stored goes to the error
// stream.
std::optional<Dictionary> LoadDictionary(const QString& path, const LoadOptions& options,
                                         ErrorOutput output);
// The quick part of it for the window, which prepares the dictionary while it is shown: the
// file opened and its encoding checked, or nothing once the error has been shown.
std::optional<Dictionary> OpenDictionary(const QString& path, const LoadOptions& options,
                                         ErrorOutput output);
// The same without an index.
std::optional<Dictionary> LoadDictionary(const QString& path, const std::string& encoding,
                                         ErrorOutput output);

// Why the dictionary's index could not be stored, said once: on the error stream, and returned
// for the window to show; empty when there is nothing (more) to say.
QString TellIndexProblem(Dictionary& dictionary);

} // namespace preklad
