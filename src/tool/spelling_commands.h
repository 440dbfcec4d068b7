#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tool_language.h"

// tildora-tool gaps and spell: a plain text gapped by spelling rules, a set's answers spelt.

inline constexpr const char* kAyudaDeletrear =
    N_("Usage: tildora-tool spell SET.preg|SOURCE [--language castellano|valenciano] [--words]\n"
       "Checks the spelling of every gap answer (the word that holds the gap, filled in) with\n"
       "the Hunspell dictionaries es_ES and ca_ES-valencia, and prints each unknown one with its\n"
       "question number and suggestions. Each question is checked in the language whose\n"
       "dictionary knows more of its words, unless --language is given. --words lists the\n"
       "unknown words of the texts too. Exit status 1 when a word is unknown, 0 when none; a\n"
       "dictionary that is not installed is reported and its questions are not checked.\n");

// The gaps help, with the rules' names in it.
std::string AyudaHuecos();

int HazHuecos(const std::vector<std::string>& argumentos, std::ostream& salida,
              std::ostream& errores);
int Deletrea(const std::vector<std::string>& argumentos, std::ostream& salida,
             std::ostream& errores);
