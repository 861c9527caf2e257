// Nothing: the target that compiles the tests' shared headers needs a source of its own.
