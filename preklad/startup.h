#pragma once

#include "dictionary.h"

#include <QString>

#include <optional>

inline const char* const StartupErrorCaption = "chyba";
inline const char* const StartupErrorText = "Nenalezena knihovna DLL. Program bude ukončen";
inline const char* const DefaultDictionaryName = "preklad.dll";

// The dictionary named on the command line, else "preklad.dll" in the working folder, else the
// one installed with the program.
QString DictionaryPath(const QString& argument);

// Loads the dictionary; a file that cannot be read shows the start-up error through the
// prompter and gives nothing, and the program ends with exit code 1.
std::optional<Dictionary> LoadDictionary(const QString& path, const std::string& encoding);

// The mask of a document by its caption (any letter case), 0 for an unknown name.
std::uint8_t DocumentMask(const QString& caption);
