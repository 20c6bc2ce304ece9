(foo))
