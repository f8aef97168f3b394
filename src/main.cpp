// Program entry: hands the command line to the shell application.

#include "app/main_sequence.h"

int main(int argc, char** argv) {
    return atrel::RunProgram(argc, argv);
}
