// The program entry.

#include "Game/GameMain.h"

int main(int argc, char** argv)
{
    return GameMain(argc, argv);
}
