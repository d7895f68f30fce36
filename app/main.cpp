// Process entry. Start-up, the frame loop and shutdown come with the game state machine.
int main()
{
    return 0;
}
