(a . b) (1 2 . 3) '(x . (y . nil)) (. a) (a .b) (a . b c)
