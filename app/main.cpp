/*
 * Starts the program by running gameMain and returning its result as the exit status.
 */
#include "game/run/GameMain.h"

int main()
{
    return gameMain();
}
