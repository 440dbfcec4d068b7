#pragma once

#include <ostream>
#include <string>
#include <vector>

// tildora-tool speak: a set's questions read aloud into sound files.

inline constexpr const char* kAyudaHablar =
    "Usage: tildora-tool speak SET.preg [--question N] [--slow] -o FILE.wav|FILE.ogg|FILE.mp3\n"
    "       tildora-tool speak SET.preg [--question N] [--slow] [--format wav|ogg|mp3] -o FOLDER\n"
    "Reads the set's questions aloud with their answers in place, with espeak-ng: question N,\n"
    "or every question one after another with a second of silence between them. The format\n"
    "comes from the file's extension (MP3 where the installed libsndfile writes it). With a\n"
    "FOLDER, each question goes to a file of its own, SET-001.wav and so on (WAV unless\n"
    "--format says otherwise). Each question is read in the language whose dictionary knows\n"
    "more of its words, as 'spell' checks it; --slow reads at dictation speed. Prints the\n"
    "voice used for each file.\n";

int Habla(const std::vector<std::string>& argumentos, std::ostream& salida, std::ostream& errores);
