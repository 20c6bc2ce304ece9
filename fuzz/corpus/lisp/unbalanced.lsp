(setq a (list 1 2)
