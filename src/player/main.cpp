/*
 * Program entry: hands the arguments to RunPlayer and returns its result.
 */
#include "StartUp.h"

int main(int argc, char* argv[])
{
    return RunPlayer(argc, argv);
}
