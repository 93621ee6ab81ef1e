// Linked against one library so that its whole link line can be read; never built.
int main() { return 0; }
