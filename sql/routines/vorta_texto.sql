-- Small text helpers.

-- The digits of a text, in order ('12.345.678/0001-90' -> '12345678000190').
create function vorta.so_numero(p_texto text)
returns text
language sql
immutable
strict
as $$
    select regexp_replace(p_texto, '[^0-9]', '', 'g');
$$;
