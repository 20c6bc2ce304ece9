(+ 1 ;| an inline
comment |; 2)
;| never closed