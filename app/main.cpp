// The brightkeep executable: the game on the engine's application loop.
int main(int, char**) { return 0; }
