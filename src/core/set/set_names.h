#pragma once

#include <string>
#include <string_view>

// Every name a set's files take, from the question file's: the program, the editor and the tool
// find the same files, whatever case a copy from Windows left them in (TEMA1.PREG, TEMA1.IND).

inline constexpr std::string_view kExtensionPreguntas = ".preg";
inline constexpr std::string_view kExtensionIndice = ".ind";
// Beside each file of a pair while it is replaced, and the journal beside the question file.
inline constexpr std::string_view kSufijoNuevo = "-new";
inline constexpr std::string_view kSufijoApartado = "-old";
inline constexpr std::string_view kSufijoDiario = "-journal";

// True for a question file's name: ".preg" in any case after a name of at least one character.
bool EsNombreConjunto(const std::string& ruta);

// The index beside the question file: its name with the extension ".ind"; when that file is
// missing, ".ind" in the question file's extension's case (TEMA1.PREG: TEMA1.IND), then any
// existing case. Where none exists, the ".ind" name, which the notices then report.
std::string NombreIndice(const std::string& nombre);
// True when indice (a bare name) is the index of rutaPreg in some case.
bool EsIndiceDe(const std::string& indice, const std::string& rutaPreg);

// The names, without folder, of the set's files in the data folders: settings, history and
// progress.
std::string NombreConfiguracion(const std::string& nombreFichero);
std::string NombreHistoria(const std::string& nombreFichero);
std::string NombreProgreso(const std::string& nombreFichero);
