#include "cromivo_settings.h"
#include "game/program.h"

int main(int, char* argv[])
{
    game::Program program(argv[0], configuredCheatSettings());
    program.start();
    return program.exec();
}
