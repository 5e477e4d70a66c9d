/*
 * Runs the save tool on the process's arguments and standard streams.
 */
#include "tools/SaveTool.h"

#include <iostream>

int main(int argc, char** argv)
{
    return RunSaveTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
