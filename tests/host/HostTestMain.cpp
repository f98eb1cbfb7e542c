#include "TestMain.h"

int main (int argc, char** argv)
{
    return runKorvaTests (argc, argv);
}
