// Process entry of the program; the start-up sequence lives in the library.

#include "app/TqMain.h"

int main(int argc, char** argv)
{
    return TqMain(argc, argv);
}
