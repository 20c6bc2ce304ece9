'a '(1 2) ''x (quote b) '()
