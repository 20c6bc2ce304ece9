nil NIL t T abc Foo-Bar *error* 1+ +.e e5 .
