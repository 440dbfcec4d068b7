#include <iostream>

#include "commands.h"
#include "tool_language.h"

int main(int argc, char** argv) {
    IniciaIdiomaHerramienta(CarpetaLocaleDelPrograma());
    return EjecutaHerramienta(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                              std::cerr);
}
