// Keeps the library non-empty while its pieces arrive.
