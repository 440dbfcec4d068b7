#pragma once

#include <string>
#include <string_view>
#include <vector>

// The folders of the base directory rules (XDG), read one way for every program and file kind:
// a variable that is unset, empty or relative is invalid and the default stands.

// The program's data folder, where the program, the editor and the tool keep settings, history
// and progress files: $XDG_DATA_HOME/Tildora, or ~/.local/share/Tildora otherwise, home being
// $HOME or else the account's; empty when no home is known. No trailing separator.
std::string CarpetaDatosPrograma();
// The teacher's own folder (the spelling check's own words): $XDG_CONFIG_HOME/Tildora, or
// ~/.config/Tildora, as above.
std::string CarpetaConfiguracionPrograma();

// A colon-separated list of folders: its absolute entries in order, without trailing
// separators; empty and relative entries are ignored.
std::vector<std::string> CarpetasDeLista(std::string_view lista);
// The system's data folders: XDG_DATA_DIRS so read, or /usr/local/share and /usr/share when it
// is unset or empty.
std::vector<std::string> CarpetasDatosSistema();
