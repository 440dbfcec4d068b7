#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base/notice.h"
#include "core/set/settings.h"
#include "core/set/topic_list.h"

// The system's data folders that may hold settings for every learner: each entry of
// XDG_DATA_DIRS (by default /usr/local/share and /usr/share) with "/Tildora/" appended.
std::vector<std::string> CarpetasSistema();

// The settings file of a question file: the first that exists of the one in the learner's data
// folder, those in the system's data folders and the one beside the question file; where none
// exists, the learner's (empty without a data folder), which then gives the defaults.
std::string BuscaConfiguracion(const std::string& nombreFichero, const std::string& carpetaDatos);

// The settings the program starts a set with, read and applied to its topic list: the file that
// BuscaConfiguracion finds, or the defaults. Nothing is written.
struct TConfiguracionLeida {
    std::string Ruta;             // the settings file read; empty for the defaults
    std::optional<TAviso> Aviso;  // the file's notice, when the defaults stand for it
};
TConfiguracionLeida LeeConfiguracionConjunto(const std::string& nombreFichero,
                                             const std::string& carpetaDatos,
                                             TConfiguracion& configuracion, TLista& listaTemas);
