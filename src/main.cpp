#include "hosting/Program.h"

int main(int argc, char* argv[])
{
    return qv::Program::Main(argc, argv);
}
